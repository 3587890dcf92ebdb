// The "Run Program" dialog: the command line to run (or the program to debug), Browse, and
// running it directly or in a terminal window that stays open.
#pragma once
#include <functional>
#include <string>

#include "zu/dialog/zuDialog.h"

class MessageSink;
class ProgramLauncher;

class zuRunDialog : public zuModalDialog {
public:
    // The ids of the dialog's items.
    enum { iconId = 10, labelId = 1, textId = 2, browseId = 3, runInConsoleId = 4, frameId = 30 };
    // The longest command line the dialog takes.
    static constexpr int maxText = 262;

    // folder: where the program runs; sink: where its start is told; launcher: the terminal.
    zuRunDialog(plat::Window parent, MessageSink& sink, ProgramLauncher& launcher,
                const std::string& folder);

    // Offers program ("./" when empty), then runs what the user leaves in the field: directly
    // (" Run ", Enter) or in a terminal (" Run in Console"). The id of the button pressed.
    int RunProgramDialog(const std::string& program);
    // Asks for the program to debug, offering the text remembered from the last dialog or else
    // `def`. The button's id; result is set unless Cancel was pressed.
    int AskProgramToDebug(const std::string& def, std::string& result);

    // Runs the command line now, as " Run " does (1) or as " Run in Console" does (0); false,
    // with the reason in the message window, when it cannot start.
    bool Run(const std::string& text, bool inConsole);

    // The text shared by the run and debug dialogs, offered again next time.
    static std::string& ProgramText();
    // Tests answer the dialog here: they get the table shown and the text, may change the text,
    // and return the id of the button pressed (Browse is handled as the dialog would).
    using Answer = std::function<int(const CommandObject* table, std::string& text)>;
    static void SetAnswer(Answer answer);

    static const CommandObject runTable[];
    static const CommandObject debugTable[];

    void HandleCommand(int id, int value, int kind) override;
    void Shown() override;

private:
    int Ask(const CommandObject* table, std::string& text);
    void Browse();

    MessageSink& sink;
    ProgramLauncher& launcher;
    std::string folder;
};
