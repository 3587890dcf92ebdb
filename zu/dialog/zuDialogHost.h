// The narrow interface through which the library shows modal dialogs and notices.
#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/window/Geometry.h"
#include "zu/tables/CommandObject.h"

// The values of a dialog's items, by id: numbers for check boxes, radio buttons and lists,
// texts for text fields. The caller fills them before the dialog is shown and reads them after.
// `closers` names the buttons that close the dialog besides OK and Cancel. `keepVisible` is a
// part of the screen the dialog must not cover (a text the question is about); empty: none.
struct zuDialogValues {
    std::map<int, int> values;
    std::map<int, std::string> texts;
    std::set<int> closers;
    plat::Rect keepVisible{};
};

// Shows a dialog built from a command table, modally. The window system implements it; tests
// answer it with scripted replies.
class zuDialogHost {
public:
    virtual ~zuDialogHost() = default;
    // Shows the dialog titled `title` built from `table` and returns the id of the item that
    // closed it (zuIdCancel for Esc or the close box). Item values are read from and written
    // back to `values`; `message` replaces the titles of items marked MainMessage.
    virtual int ShowDialog(const char* title, const CommandObject* table, zuDialogValues& values,
                           const char* message = nullptr) = 0;
    // A modal notice with one OK button.
    virtual void Notice(const char* title, const char* message) = 0;
};

// The process-wide host. Until one is installed, dialogs answer Cancel and notices go to the
// standard error stream.
zuDialogHost& zuTheDialogHost();
// Installs `host` (not owned); null restores the default.
void zuSetDialogHost(zuDialogHost* host);
