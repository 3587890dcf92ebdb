// The Kip set's save buffer: saving and putting lines, killing the last thing, and the files
// that fill the buffer or receive it.
//
// Sections: what / may kill; saving; killing; putting; the buffer files.
#include <algorithm>
#include <new>

#include "editor/zuBufferFile.h"
#include "editor/zuKipCI.h"
#include "platform/os/AtomicFile.h"
#include "zu/dialog/zuDialogHost.h"
#include "zu/textedit/zuTextEditor.h"

zuKipCI::PaintingPause::PaintingPause(zuTextEditor& e, bool p)
    : ed(e), was(e.state.painting), pause(p) {
    if (pause) ed.state.painting = 0;
}

zuKipCI::PaintingPause::~PaintingPause() {
    if (!pause) return;
    ed.state.painting = was;
    ed.Repaint();
}

// ---- What / may kill

void zuKipCI::NoteHighlight() {
    kill = {};
    if (!editor->HasSelection()) return;
    kill.kind = KillTarget::highlight;
    kill.changes = editor->state.changeCount;
    kill.lineCount = editor->lineCount;
}

void zuKipCI::NoteWordMove() {
    kill = {};
    if (editor->wordMoveDistance == 0) return;
    kill.kind = KillTarget::word;
    kill.line = editor->CurLine();
    kill.pos = editor->CursorOffset();
    kill.moved = editor->wordMoveDistance;
    kill.changes = editor->state.changeCount;
    kill.lineCount = editor->lineCount;
}

void zuKipCI::NoteLines(int first, int last) {
    kill = {};
    if (first > last) return;
    kill.kind = KillTarget::lines;
    kill.first = first;
    kill.last = last;
    kill.changes = editor->state.changeCount;
    kill.lineCount = editor->lineCount;
}

// Lines and characters are found again by their numbers, which hold only while the text is as
// it was.
bool zuKipCI::TextAsWhen(const KillTarget& t) const {
    return t.changes == editor->state.changeCount && t.lineCount == editor->lineCount;
}

// ---- Saving

// Consecutive s commands add to the buffer, and consecutive a commands to the lines a kill
// takes; any other command before s starts the buffer afresh.
int zuKipCI::SaveLines(int n, int append) {
    if (n < 0 || editor->LastLine() == 0) return 0;
    bool keepBuffer = n > 0 && (append || lastCmd == 's');
    // The last line stays under the cursor after it was saved, so a save that adds to the
    // buffer would take it a second time. Once the text has changed, the line there may be
    // another one.
    bool onLast = editor->CurLine() == editor->LastLine();
    if (onLast && keepBuffer && lastLineSaved && TextAsSaved()) {
        editor->ErrorMessage("Can't save last line twice! ");
        return 0;
    }
    editor->wordMoveDistance = 0;
    bool keepRun = keepBuffer && lastCmd == (append ? 'a' : 's');
    if (!keepBuffer) {
        yankLines.clear();
        lastLineSaved = 0;
        saveRun = {};
        if (n == 0) return 1;
    }
    // The run goes on only where the last save ended and while the text is as it left it.
    int first = editor->CurLine();
    if (!keepRun || saveRun.last + 1 != first || !TextAsSaved()) saveRun.first = first;
    PaintingPause pause(*editor, n > 10);
    int ok = CopyLines(first, n, saveRun.last);
    saveRun.changes = editor->state.changeCount;
    saveRun.lineCount = editor->lineCount;
    NoteLines(saveRun.first, saveRun.last);
    return ok;
}

bool zuKipCI::TextAsSaved() const {
    return saveRun.changes == editor->state.changeCount && saveRun.lineCount == editor->lineCount;
}

// Appends n lines from line first to the buffer, moving the cursor past each; the last line
// saved goes to `last`. 0 when memory ran out, with the lines saved so far kept.
int zuKipCI::CopyLines(int first, int n, int& last) {
    int end = static_cast<int>(
        std::min<long long>(static_cast<long long>(first) + n - 1, editor->LastLine()));
    for (last = first - 1; last < end;) {
        int line = last + 1;
        try {
            std::string text(static_cast<size_t>(std::max(editor->LineLength(line), 0)), '\0');
            editor->GetLine(text.data(), static_cast<int>(text.size()), line);
            yankLines.push_back(std::move(text));
        } catch (const std::bad_alloc&) {
            editor->ErrorMessage("Not enough memory for save ");
            return 0;
        }
        last = line;
        if (line == editor->LastLine()) {
            lastLineSaved = 1;
            break;
        }
        editor->MoveLinesToStart(1, 1, 1);
    }
    return 1;
}

// ---- Killing

int zuKipCI::KillSaved() {
    KillTarget t = lastThing;
    lastThing = {};
    int r = 0;
    switch (t.kind) {
    case KillTarget::highlight:
        r = editor->HasSelection() ? editor->DeleteSelection(1) : 0;
        break;
    case KillTarget::lines:
        r = KillLines(t);
        break;
    case KillTarget::word:
        r = KillWord(t);
        break;
    case KillTarget::none:
        return 0;
    }
    editor->wordMoveDistance = 0;
    return r;
}

// The lines go in one deletion, so that one undo brings them all back.
int zuKipCI::KillLines(const KillTarget& t) {
    if (!TextAsWhen(t) || t.last > editor->LastLine()) return 0;
    editor->ClearSelection();
    editor->MoveLinesToStart(t.first - editor->CurLine(), 0, 1);
    if (editor->CurLine() != t.first) return 0;
    return editor->DeleteLines(t.last - t.first + 1, 1);
}

int zuKipCI::KillWord(const KillTarget& t) {
    if (!TextAsWhen(t) || editor->CurLine() != t.line || editor->CursorOffset() != t.pos) return 0;
    editor->ClearSelection();
    return editor->DeleteChars(-t.moved, 1, 1);
}

// ---- Putting

int zuKipCI::PutLines() {
    if (yankLines.empty()) return 1;
    if (editor->state.readOnly) return 0;
    bool wasEmpty = editor->LastLine() == 0;
    int put;
    int at;
    {
        PaintingPause pause(*editor, true);
        editor->ClearSelection();
        if (!wasEmpty) editor->MoveToLineStart();
        at = editor->CurLine();
        put = InsertSavedLines(at);
        // The cursor goes to the line that followed the put lines, or to the end of a text
        // that was empty before.
        if (wasEmpty)
            editor->MoveToFileEnd();
        else
            editor->MoveLinesToStart(put, 1, 1);
        if (put > 0) ++editor->state.changeCount;
        editor->wordMoveDistance = 0;
    }
    NoteLines(at, at + put - 1);
    return put == static_cast<int>(yankLines.size()) ? 1 : 0;
}

// Inserts the saved lines before line `at`, in their order; the number put.
int zuKipCI::InsertSavedLines(int at) {
    int put = 0;
    for (const std::string& line : yankLines) {
        if (!editor->InsertLine(line.c_str(), at + put, 0)) {
            editor->ErrorMessage("Not enough memory for save ");
            break;
        }
        ++put;
    }
    return put;
}

// ---- The buffer files

namespace {

const char* const fileFilters[] = {"*", "*.c;*.cpp;*.cxx;*.h", "*.txt;*.htm;*.html", "*.java",
                                   nullptr};
constexpr int filterCount = 4;

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
// The two tables differ in their prompt only.
constexpr int prompt = zuKipCI::filePromptId, name = zuKipCI::fileNameId,
              filter = zuKipCI::fileFilterId;

const CommandObject readFileTable[] = {
    {CmdKind::Label, prompt, 0, "Yank file to save buffer", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
    {CmdKind::TextIn, name, 0, "", nullptr, CmdAttr::Large, 1, 0, 0, prompt, 0, nullptr},
    {CmdKind::ComboBox, filter, 0, "Files of type", fileFilters, 0, 1, 0, 0, name, 0, nullptr},
    {CmdKind::Button, zuIdOk, zuIdOk, " OK ", nullptr, CmdAttr::DefaultButton, 1, 0, 0, filter, 0,
     nullptr},
    {CmdKind::Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, zuIdOk, filter, 0,
     nullptr},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

const CommandObject writeFileTable[] = {
    {CmdKind::Label, prompt, 0, "Write save buffer to file", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
    {CmdKind::TextIn, name, 0, "", nullptr, CmdAttr::Large, 1, 0, 0, prompt, 0, nullptr},
    {CmdKind::ComboBox, filter, 0, "Files of type", fileFilters, 0, 1, 0, 0, name, 0, nullptr},
    {CmdKind::Button, zuIdOk, zuIdOk, " OK ", nullptr, CmdAttr::DefaultButton, 1, 0, 0, filter, 0,
     nullptr},
    {CmdKind::Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, zuIdOk, filter, 0,
     nullptr},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

} // namespace

int zuKipCI::BufferFile(int direction) {
    bool reading = direction >= 0;
    std::string path;
    if (!AskFileName(reading, path)) return 0;
    return reading ? ReadBufferFile(path) : WriteBufferFile(path);
}

bool zuKipCI::AskFileName(bool reading, std::string& path) {
    zuDialogValues values;
    values.texts[fileNameId] = "";
    values.values[fileFilterId] = fileFilter;
    int id = zuTheDialogHost().ShowDialog("File Select", reading ? readFileTable : writeFileTable,
                                          values);
    if (id != zuIdOk && id != zuIdOk1) return false;
    int filter = values.values[fileFilterId];
    if (filter >= 0 && filter < filterCount) fileFilter = filter;
    path = values.texts[fileNameId];
    return !path.empty();
}

// The file is read whole before the buffer changes, so a file that cannot be opened or read
// leaves the saved lines as they were.
int zuKipCI::ReadBufferFile(const std::string& path) {
    std::vector<std::string> lines;
    int err = 0;
    zuBufferRead end = zuReadBufferLines(path, lines, err);
    if (end == zuBufferRead::cannotOpen || end == zuBufferRead::cannotRead) {
        const char* what = end == zuBufferRead::cannotOpen ? "open " : "read ";
        editor->ErrorMessage((std::string("Unable to ") + what + path + ".").c_str());
        return 0;
    }
    yankLines.swap(lines);
    lastLineSaved = 0;
    saveRun = {};
    if (end == zuBufferRead::full) {
        editor->ErrorMessage("File too big -- only partially read ");
        return 0;
    }
    return 1;
}

// The file is replaced only once every line is written, so a failed write keeps the old one.
int zuKipCI::WriteBufferFile(const std::string& path) {
    plat::AtomicFile out;
    bool ok = out.begin(path);
    for (size_t i = 0; ok && i < yankLines.size(); ++i)
        ok = out.write(yankLines[i].data(), yankLines[i].size()) && out.write("\n", 1);
    if (ok && out.commit()) return 1;
    out.discard();
    editor->ErrorMessage(("Unable to write " + path + ".").c_str());
    return 0;
}
