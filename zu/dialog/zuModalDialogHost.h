// A dialog host that shows the tables as real modal dialogs of the library.
#pragma once
#include "platform/window/Message.h"
#include "zu/dialog/zuDialogHost.h"

class zuModalDialogHost : public zuDialogHost {
public:
    explicit zuModalDialogHost(plat::Window parent = {}) : parent(parent) {}
    int ShowDialog(const char* title, const CommandObject* table, zuDialogValues& values,
                   const char* message = nullptr) override;
    void Notice(const char* title, const char* message) override;
    void SetParent(plat::Window w) { parent = w; }

private:
    plat::Window parent;
};
