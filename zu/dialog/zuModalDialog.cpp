// The modal dialog: its result, its loop and the stack of modal dialogs shown inside each other.
#include "platform/dialog/Dialog.h"
#include "zu/dialog/zuDialog.h"

namespace {

// The innermost modal dialog shown; each one links to the one that was current before it.
zuModalDialog* top = nullptr;

} // namespace

zuModalDialog::zuModalDialog(plat::Window parent, const char* title) : zuDialog(parent, 1, title) {}

zuModalDialog::~zuModalDialog() {
    zuModalDialog::Close();
}

zuModalDialog* zuModalDialog::Current() {
    return top;
}

void zuModalDialog::MainWindowChanged() {
    for (zuModalDialog* d = top; d; d = d->previous)
        d->FollowMainWindow();
}

void zuModalDialog::Unlink() {
    if (!onStack) return;
    // Taken out wherever it stands, so that the dialogs shown inside it keep their order.
    if (top == this) {
        top = previous;
    } else {
        for (zuModalDialog* d = top; d; d = d->previous)
            if (d->previous == this) d->previous = previous;
    }
    onStack = false;
}

void zuModalDialog::Close() {
    Unlink();
    bool wasShown = shown;
    zuDialog::Close();
    if (wasShown && handle) plat::endDialog(handle, plat::DlgId::Ok);
}

void zuModalDialog::HandleCommand(int id, int value, int kind) {
    zuDialog::HandleCommand(id, value, kind);
    resultValue = value;
    resultId = id;
    resultKind = kind;
}

int zuModalDialog::ShowModal(const char* message, int* value) {
    if (shown) return 0;
    resultId = resultValue = resultKind = 0;
    previous = top;
    top = this;
    onStack = true;
    int ok = Show(message);
    // Ended without Close (its window went another way): it leaves the stack all the same.
    Unlink();
    if (value) *value = resultValue;
    return ok ? resultId : 0;
}
