// The floating palettes of debugger commands: gdbDialog for gdb, jdbDialog for jdb.
#pragma once
#include <functional>
#include <vector>

#include "zu/dialog/zuDialog.h"
#include "zu/tables/CommandObject.h"

// A modeless dialog of buttons whose ids are debugger command ids; a press hands the id on.
// The dialog keeps its rows, which its items read.
class debugPalette : public zuDialog {
public:
    using Press = std::function<void(int id)>;
    debugPalette(plat::Window parent, const char* title, std::vector<CommandObject> rows,
                 Press press);
    void HandleCommand(int id, int value, int kind) override;

private:
    Press press;
    std::vector<CommandObject> rows;
};

class gdbDialog : public debugPalette {
public:
    gdbDialog(plat::Window parent, Press press);
};

class jdbDialog : public debugPalette {
public:
    jdbDialog(plat::Window parent, Press press);
};
