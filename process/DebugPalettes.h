// The floating palettes of debugger commands: gdbDialog for gdb, jdbDialog for jdb.
#pragma once
#include <functional>

#include "zu/dialog/zuDialog.h"
#include "zu/tables/CommandObject.h"

// A modeless dialog of buttons whose ids are debugger command ids; a press hands the id on.
class debugPalette : public zuDialog {
public:
    using Press = std::function<void(int id)>;
    debugPalette(plat::Window parent, const char* title, const CommandObject* table, Press press);
    void HandleCommand(int id, int value, int kind) override;

private:
    Press press;
};

class gdbDialog : public debugPalette {
public:
    static const CommandObject table[];
    gdbDialog(plat::Window parent, Press press);
};

class jdbDialog : public debugPalette {
public:
    static const CommandObject table[];
    jdbDialog(plat::Window parent, Press press);
};
