// The run dialog's tables, its Browse button, and starting the program it was given.
#include "shell/zuRunDialog.h"

#include <array>
#include <cstring>
#include <vector>

#include "platform/os/CommandLine.h"
#include "process/MessageSink.h"
#include "process/ProgramLauncher.h"
#include "shell/tavoProject.h"
#include "shell/tavoTerminal.h"
#include "zu/dialog/zuCmd.h"
#include "zu/dialog/zuCmdKinds.h"
#include "zu/draw/zuDrawTools.h"

using namespace CmdKind;
using namespace CmdAttr;

namespace {

// A 32 x 32 one-bit picture in a frame: a triangle pointing right for Run, a bug for Debug.
template <bool Bug> constexpr std::array<unsigned char, 4 * 32> Picture() {
    // One bit per pixel, four bytes per row, the lowest bit leftmost: pixel (10, 2) is bit 2 of
    // byte 9.
    std::array<unsigned char, 4 * 32> bits{};
    auto set = [&bits](int x, int y) { bits[size_t(y * 4 + x / 8)] |= 1 << (x % 8); };
    for (int i = 2; i < 30; ++i)
        set(i, 1), set(i, 30), set(1, i), set(30, i);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) {
            // Distance from the middle, the same for both halves: rows 15 and 16 give 1, rows 8
            // and 23 give 8.
            int dy = y < 16 ? 16 - y : y - 15;
            // The triangle covers x 10 to 23 at dy 1, only 10 and 11 at dy 7, and nothing at dy 8,
            // where the x >= 10 test below drops columns 8 and 9. The bug is an ellipse, x 10 to
            // 22 on row 16, with legs across rows 10, 15 and 20.
            bool on = Bug ? (x - 16) * (x - 16) + (y - 16) * (y - 16) * 2 < 40 || (y % 5 == 0)
                          : x - 10 < 2 * (8 - dy);
            if (on && x >= 10) set(x, y);
        }
    return bits;
}

constexpr auto runBits = Picture<false>();
constexpr auto debugBits = Picture<true>();
const zuIcon runIcon(0, 32, 32, 1, runBits.data(), runBits.size());
const zuIcon debugIcon(0, 32, 32, 1, debugBits.data(), debugBits.size());

constexpr int frameBare = NoBorder | NoSpace;

// While this holds a function, Ask calls it instead of showing a dialog. It is shared by every
// zuRunDialog; setting an empty one brings the real dialog back.
zuRunDialog::Answer answer;

} // namespace

// The rows read: kind, id, value, title, items, attrs, sensitive, frame, rightOf, below, size, tip.
const CommandObject zuRunDialog::runTable[] = {
    {Frame, 30, 0, "", nullptr, frameBare, 1, 0, 0, 0, 0, nullptr},
    {Icon, 10, 0, "Run?", &runIcon, 0, 1, 30, 0, 0, 0, nullptr},
    {Label, 1, 1, "Enter name of program to run  -  ", nullptr, 0, 1, 30, 10, 0, 0, nullptr},
    {TextIn, 2, 2, "", nullptr, Large, 1, 30, 0, 10, 0, nullptr},
    {Button, 3, 3, "Browse", nullptr, 0, 1, 0, 2, 10, 0, "Use Dialog to select file"},
    {Button, zuIdOk, zuIdOk, " Run ", nullptr, DefaultButton, 1, 0, 0, 30, 0, nullptr},
    {Button, 4, 4, " Run in Console", nullptr, 0, 1, 0, zuIdOk, 30, 0, nullptr},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, 4, 30, 0, nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

// There is no console button here, so Cancel is placed to the right of Run itself.
const CommandObject zuRunDialog::debugTable[] = {
    {Frame, 30, 0, "", nullptr, frameBare, 1, 0, 0, 0, 0, nullptr},
    {Icon, 10, 0, "Debug?", &debugIcon, 0, 1, 30, 0, 0, 0, nullptr},
    {Label, 1, 1, "Enter name of program to debug  -  ", nullptr, 0, 1, 30, 10, 0, 0, nullptr},
    {TextIn, 2, 2, "", nullptr, Large, 1, 30, 0, 10, 0, nullptr},
    {Button, 3, 3, "Browse", nullptr, 0, 1, 0, 2, 10, 0, "Use Dialog to select file"},
    {Button, zuIdOk, zuIdOk, " Run ", nullptr, DefaultButton, 1, 0, 0, 30, 0, nullptr},
    {Button, zuIdCancel, zuIdCancel, " Cancel ", nullptr, 0, 1, 0, zuIdOk, 30, 0, nullptr},
    {EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

zuRunDialog::zuRunDialog(plat::Window parent, MessageSink& s, ProgramLauncher& l,
                         const std::string& f)
    : zuModalDialog(parent, "Run Program"), sink(s), launcher(l), folder(f) {}

// One text for all instances, kept until the program ends, so what was entered to run is offered
// again by AskProgramToDebug.
std::string& zuRunDialog::ProgramText() {
    static std::string text;
    return text;
}

void zuRunDialog::SetAnswer(Answer a) {
    answer = std::move(a);
}

void zuRunDialog::Shown() {
    CentreOverMainWindow();
}

void zuRunDialog::HandleCommand(int id, int value, int kind) {
    // The base handler goes first so that the reset of resultId after Browse has the last word.
    zuModalDialog::HandleCommand(id, value, kind);
    if (id == browseId) {
        // The dialog stays open with the chosen name in its field.
        Browse();
        resultId = 0;
    } else if (id == runInConsoleId) {
        Close();
    }
}

void zuRunDialog::Browse() {
    static const char* filters[] = {"*", nullptr};
    std::string name;
    if (!tavoAskFile("Run Program", filters, name, false)) return;
    // The limit counts a terminating zero, as SetLimit(maxText - 1) in Ask does. Quoting can
    // lengthen the name, so both callers of Ask measure the final text again.
    if (name.size() >= size_t(maxText)) {
        sink.AddMessage("ERROR - the name " + name + " is too long for the run dialog.");
        return;
    }
    // The name is one word of the command line, whatever it holds.
    ProgramText() = plat::quoteWord(name);
    // With an answer function no dialog is shown, and Ask takes the name from ProgramText instead.
    if (IsShown()) SetString(textId, ProgramText().c_str());
}

// Shows the table's dialog on text; Browse keeps it open. The id that closed it.
int zuRunDialog::Ask(const CommandObject* table, std::string& text) {
    // A Browse answer loops like the button in the open dialog: the file is asked for, its quoted
    // name becomes the text, and the function is asked again until it gives another id.
    if (answer) {
        int id;
        while ((id = answer(table, text)) == browseId) {
            Browse();
            text = ProgramText();
        }
        return id;
    }
    // The tables are const and shared, so the rows are copied to give the text field this call's
    // starting text.
    std::vector<CommandObject> rows;
    for (const CommandObject* r = table; r->kind != EndOfTable; ++r)
        rows.push_back(*r);
    // The loop above stops before the end row, so a closing row is added back.
    rows.push_back(CommandObject{});
    // The title points into text, which therefore must not change before the dialog has ended; it
    // is assigned only after ShowModal.
    for (CommandObject& r : rows)
        if (r.id == textId) r.title = text.c_str();
    ClearItems();
    AddItems(rows.data());
    if (auto* field = dynamic_cast<zuTextInCmd*>(FindItem(textId))) field->SetLimit(maxText - 1);
    int id = ShowModal(nullptr, nullptr);
    text = GetTextString(textId);
    // A dialog that ends without a result, id 0, counts as cancelled.
    return id ? id : zuIdCancel;
}

int zuRunDialog::RunProgramDialog(const std::string& program) {
    std::string text = program.empty() ? "./" : program;
    // Stored before asking, so a cancelled dialog still leaves this text as the next default for
    // debugging.
    ProgramText() = text;
    int id = Ask(runTable, text);
    if (id == zuIdCancel) return id;
    // The field's own limit does not apply to text from an answer function, so the length is
    // checked here too.
    if (text.size() >= size_t(maxText)) {
        sink.AddMessage("ERROR - the command line is too long; nothing was run.");
        return zuIdCancel;
    }
    ProgramText() = text;
    // The id is returned even when the start fails; the user learns of that only through the sink.
    Run(text, id == runInConsoleId);
    return id;
}

int zuRunDialog::AskProgramToDebug(const std::string& def, std::string& result) {
    // The remembered text wins over def, which serves only while nothing is remembered.
    std::string text = ProgramText().empty() ? def : ProgramText();
    int id = Ask(debugTable, text);
    // A text that is too long is treated as a cancel, without a message, and result stays
    // untouched.
    if (id == zuIdCancel || text.size() >= size_t(maxText)) return zuIdCancel;
    ProgramText() = text;
    result = text;
    return id;
}

bool zuRunDialog::Run(const std::string& text, bool inConsole) {
    std::vector<std::string> words = plat::splitCommandLine(text, folder);
    // An empty first word is refused as well, since it names no program.
    if (words.empty() || words[0].empty()) {
        sink.AddMessage("Nothing to run: the command line is empty.");
        return false;
    }
    sink.AddMessage((inConsole ? "Running in a console: " : "Running: ") + text);
    if (inConsole) {
        if (launcher.runInConsole(words, folder)) return true;
        // Only tavoTerminal offers an error text; with another launcher the message goes out
        // without a reason.
        auto* terminal = dynamic_cast<tavoTerminal*>(&launcher);
        sink.AddMessage("Unable to run " + words[0] + " in a console" +
                        (terminal ? ": " + terminal->Error() : std::string()) + ".");
        return false;
    }
    // A plain run bypasses the launcher; a nonzero return is a system error code, which strerror
    // puts into words.
    if (int err = tavoStartDetached(words, folder)) {
        sink.AddMessage("Unable to start " + words[0] + ": " + std::strerror(err) + ".");
        return false;
    }
    return true;
}
