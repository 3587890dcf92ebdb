// What the IDE window does for a user tool, a help entry and a tags look-up that runs from it.
#pragma once
#include <string>

#include "process/MessageSink.h"
#include "shell/ToolCommand.h"

class ProgramLauncher;

// The window that runs a tool implements it; tests record what arrives.
class ToolHost {
public:
    virtual ~ToolHost() = default;
    // The console, where the command line, the captured output and the results go.
    virtual MessageSink& Console() = 0;
    virtual void RaiseConsole() {}
    // The window's file and the open project (answers left empty).
    virtual ToolContext Context() = 0;
    // The one-line reply dialog titled "Reply"; false when the user cancels.
    virtual bool AskReply(const std::string& prompt, std::string& answer) = 0;
    // cmdSave to every window.
    virtual void SaveAllWindows() {}
    // SaveFile(ask = false) of the window; false when the file could not be saved.
    virtual bool SaveCurrentFile() { return true; }
    // Loads the window's file again, after a tool has changed it.
    virtual void ReloadCurrentFile() {}
    // A modal notice with its own title.
    virtual void Notice(const std::string& title, const std::string& text) {
        (void)title;
        Console().Notice(text);
    }
    // The window's status line.
    virtual void ShowStatusMessage(const std::string&) {}
    // Handles the events that are waiting, so that the IDE stays alive (and Stop Make can be
    // chosen) while a tool runs.
    virtual void ProcessPendingEvents() {}
    // Starts a program in a terminal that stays open; null when there is none.
    virtual ProgramLauncher* Launcher() { return nullptr; }
};
