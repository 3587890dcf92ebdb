// Golden cases for the key command sets: a starting text and cursor, keys in the replay
// notation, and the text, cursor, mode label, messages and result they must give. Every file in
// tests/fixtures/keys is read; the format is described in tests/fixtures/keys/README.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>

#include "KeySetFixture.h"
#include "editor/zuKipCI.h"
#include "editor/zuStandardCI.h"
#include "editor/zuViCI.h"
#include "editor/zuedTextEditor.h"

namespace {

// Each case is read from a text file before the tests run and becomes a test of its own. The test
// builds an editor and a window that remember what they are told, installs the command set the
// case names, applies its options, loads its text, places the cursor and types its keys. The
// resulting text is compared in every case, the other outcomes only when the case states them.
struct Cursor {
    int line = 1, column = 1;
};

// The optional fields tell "not stated" from an empty text or a 0. checkAt does the same for
// wantAt, whose default of 1 1 is also a valid expectation.
struct GoldenCase {
    std::string file, name, set;
    int lineNo = 0;
    std::vector<std::string> text, want;
    Cursor at, wantAt;
    bool checkAt = false;
    std::string keys;
    std::vector<std::pair<std::string, int>> options;
    std::optional<std::string> mode, status, error;
    std::optional<int> result, command;
};

// Removes one pair of quotes, which lets a value show the blanks at its ends, as in "  Insert  ".
// A single quote character on its own is left as it is.
std::string Unquote(const std::string& v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

Cursor ParseCursor(const std::string& v) {
    Cursor c;
    std::sscanf(v.c_str(), "%d %d", &c.line, &c.column);
    return c;
}

// Reads one file of cases. A line "== name" starts a case; "set: NAME" stays in force for the
// cases after it.
void ReadCases(const std::filesystem::path& path, std::vector<GoldenCase>& out) {
    std::ifstream in(path);
    std::string line, set = "generic";
    GoldenCase* cur = nullptr;
    bool wantPart = false;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Since empty lines and # lines are skipped, an empty line of text has to be written as a
        // bare "|", and one starting with # as "|#".
        if (line.empty() || line[0] == '#') continue;
        // Handles only a set named before the first case of the file; later ones reach the field
        // chain below, which changes the current case too.
        if (line.rfind("set: ", 0) == 0 && !cur) {
            set = line.substr(5);
            continue;
        }
        if (line.rfind("== ", 0) == 0) {
            out.push_back({});
            // push_back may move the earlier cases, so the pointer is taken anew for each case.
            cur = &out.back();
            cur->file = path.stem().string();
            cur->name = line.substr(3);
            cur->set = set;
            cur->lineNo = n;
            wantPart = false;
            continue;
        }
        if (!cur) continue;
        size_t colon = line.find(':');
        // The leading bar is tested before the colon counts, because the text after it may hold
        // colons of its own.
        std::string field = line[0] == '|' ? "|" : line.substr(0, colon);
        // The value starts two characters after the colon's position: "keys: abc" has its colon at
        // 4 and gives "abc" from 6. For "text:" 6 is past the size of 5, so the value is empty and
        // substr is not called out of range.
        std::string value =
            colon == std::string::npos || colon + 2 > line.size() ? "" : line.substr(colon + 2);
        if (field == "|")
            (wantPart ? cur->want : cur->text).push_back(line.substr(1));
        else if (field == "set")
            cur->set = value, set = value;
        else if (field == "text")
            wantPart = false;
        else if (field == "want")
            wantPart = true;
        else if (field == "keys")
            cur->keys = value;
        else if (field == "at" && !wantPart)
            cur->at = ParseCursor(value);
        else if (field == "at")
            cur->wantAt = ParseCursor(value), cur->checkAt = true;
        else if (field == "option") {
            // The width 63 leaves room for the closing zero. An option without a number gets 0.
            char name[64] = {};
            int v = 0;
            std::sscanf(value.c_str(), "%63s %d", name, &v);
            cur->options.emplace_back(name, v);
        } else if (field == "mode")
            cur->mode = Unquote(value);
        else if (field == "status")
            cur->status = Unquote(value);
        else if (field == "error")
            cur->error = Unquote(value);
        else if (field == "result")
            cur->result = std::stoi(value);
        else if (field == "command")
            cur->command = std::stoi(value);
        else
            ADD_FAILURE() << path << ":" << n << ": unknown field " << field;
    }
}

std::vector<GoldenCase> AllCases() {
    std::vector<GoldenCase> cases;
    std::vector<std::filesystem::path> files;
    // The extension test keeps the README in the same folder from being read as cases.
    for (const auto& e : std::filesystem::directory_iterator(TAVO_FIXTURES "/keys"))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    // A directory is listed in no particular order. Sorting keeps the index in each test's name
    // the same from one machine to another.
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        ReadCases(f, cases);
    return cases;
}

// The editor as the IDE window sees it: the last mode label and messages are kept.
struct WatchedEditor : zuedTextEditor {
    explicit WatchedEditor(zuTextEdParent* p) : zuedTextEditor(p) {}
    std::string mode, status, error;
    // A missing label shows what the IDE window shows in its place.
    void ReportMode(int insert, const char* label) override {
        if (label && *label)
            mode = label;
        else
            mode = state.readOnly ? "   View   " : insert ? "  Insert  " : " Overtype ";
    }
    void StatusMessage(const char* msg) override { status = msg; }
    // An error also replaces the status, so a case's "status" can expect an error text.
    void ErrorMessage(const char* msg) override { error = msg, status = msg; }
};

struct WatchedWindow : zuTextEdParent {
    // Stays 0 until a command is dispatched, so "command: 0" can state that the keys sent none.
    int lastCommand = 0;
    void SetCommandSensitive(int, bool) override {}
    void SetCommandLabel(int, const char*) override {}
    int DispatchCommand(int id, int, int) override {
        lastCommand = id;
        return 1;
    }
};

// An unknown name gives null, which the caller must test before using the set.
zuTextEdCmdInterp* MakeSet(const std::string& set, zuTextEditor* ed, zuTextEdParent* win) {
    if (set == "library") return new zuTextEdCmdInterp(ed, win);
    if (set == "generic") return new zuStandardCI(ed, win);
    if (set == "kip") return new zuKipCI(ed, win);
    if (set == "vi") return new zuViCI(ed, win);
    return nullptr;
}

// Settings are shared by all editors and changed through a copy, while the state entries point
// straight into this editor. An unknown name fails the test but lets the case go on.
void ApplyOption(zuTextEditor& ed, const std::string& name, int v) {
    zuTextEdSettings s = zuTextEditor::Settings();
    std::map<std::string, int*> settings = {{"findAtStart", &s.findAtStart},
                                            {"scrollMode", &s.scrollMode},
                                            {"deleteSelectionOnType", &s.deleteSelectionOnType},
                                            {"tabSpacing", &s.tabSpacing},
                                            {"wrapLimit", &s.wrapLimit},
                                            {"braceIndent", &s.braceIndent}};
    std::map<std::string, int*> state = {{"autoIndent", &ed.state.autoIndent},
                                         {"insertMode", &ed.state.insertMode},
                                         {"readOnly", &ed.state.readOnly},
                                         {"fileType", &ed.state.fileType}};
    if (name == "windows1252") {
        ed.SetEncoding(v ? zuTextEncoding::windows1252 : zuTextEncoding::utf8);
    } else if (settings.count(name)) {
        *settings[name] = v;
        // The map points into the copy s, so the change has no effect until it is stored back.
        zuTextEditor::SetSettings(s);
    } else if (state.count(name)) {
        *state[name] = v;
    } else {
        ADD_FAILURE() << "unknown option " << name;
    }
}

std::vector<std::string> Lines(zuTextEditor& ed) {
    std::vector<std::string> out;
    // Lines are numbered from 1, and the explicit length keeps a zero byte inside a line from
    // cutting it short.
    for (int n = 1; n <= ed.LastLine(); ++n)
        out.emplace_back(ed.LineText(n), ed.LineLength(n));
    return out;
}

class KeySetGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(KeySetGolden, Case) {
    const GoldenCase& c = GetParam();
    SCOPED_TRACE(c.file + ".txt:" + std::to_string(c.lineNo) + ": " + c.name);
    // Options of an earlier case would otherwise still be in force, as the settings outlive the
    // editor.
    zuTextEditor::SetSettings(zuTextEdSettings{});
    // Declared before the editor, which holds a pointer to it, and so destroyed after it.
    WatchedWindow window;
    WatchedEditor ed(&window);
    ed.SetFontMetrics(16, 8);
    // 80 columns of 8 pixels and 24 rows of 16, with 4 pixels more each way: 644 by 388.
    ed.Resize(4 + 80 * 8, 4 + 24 * 16);
    zuTextEdCmdInterp* set = MakeSet(c.set, &ed, &window);
    ASSERT_NE(set, nullptr) << "unknown set " << c.set;
    ed.SetCmdInterp(set);
    set->ActivateSet();
    ed.ResetBuffer();
    // Options come before the text so that, for example, the encoding is already set when the
    // lines are added.
    for (const auto& [name, v] : c.options)
        ApplyOption(ed, name, v);
    for (const std::string& l : c.text)
        ed.AddLine(l.c_str());
    ed.DisplayFromLine(c.at.line, 1);
    // Column 5 is reached by moving 4 characters from the start of the line.
    ed.MoveChars(c.at.column - 1, 1);
    // Only the last key's result is kept; it is 0 when the case has no keys.
    int result = keysettest::TypeKeys(ed, c.keys);
    EXPECT_EQ(Lines(ed), c.want);
    if (c.checkAt) {
        EXPECT_EQ(ed.CurLine(), c.wantAt.line) << "cursor line";
        // The characters before the cursor plus one give the column, so a cursor at offset 0 is in
        // column 1, matching how the start is given.
        EXPECT_EQ(ed.CharCount(ed.CurLine(), 0, ed.CursorOffset()) + 1, c.wantAt.column)
            << "cursor column";
    }
    // Nothing clears the mode and messages before the keys, so they may also stem from the
    // preparation. An expected "" holds when none was reported.
    if (c.mode) {
        EXPECT_EQ(ed.mode, *c.mode);
    }
    if (c.status) {
        EXPECT_EQ(ed.status, *c.status);
    }
    if (c.error) {
        EXPECT_EQ(ed.error, *c.error);
    }
    if (c.result) {
        EXPECT_EQ(result, *c.result);
    }
    if (c.command) {
        EXPECT_EQ(window.lastCommand, *c.command);
    }
}

std::string CaseName(const testing::TestParamInfo<GoldenCase>& info) {
    // The index makes names unique even when two cases share a title: "dd at end", eighth in the
    // list and from vi.txt, becomes "vi_7_dd_at_end". GoogleTest accepts only letters, digits and
    // underscores here.
    std::string name = info.param.file + "_" + std::to_string(info.index) + "_";
    for (char ch : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}

} // namespace

// Should no case be found, the run fails: a parameterised suite that generates no test is
// reported as a failure.
INSTANTIATE_TEST_SUITE_P(Keys, KeySetGolden, testing::ValuesIn(AllCases()), CaseName);
