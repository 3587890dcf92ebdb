// The dialog host that shows command tables as modal dialogs of the library.
#include "zu/dialog/zuModalDialogHost.h"

#include <vector>

#include "zu/dialog/zuCmdKinds.h"
#include "zu/dialog/zuDialog.h"
#include "zu/dialog/zuStdDialogs.h"

namespace {

// A dialog of a table that also closes on the buttons its caller named and stands clear of
// the part of the screen its caller asked to keep visible.
class TableDialog : public zuModalDialog {
public:
    TableDialog(plat::Window parent, const char* title, const zuDialogValues& values)
        : zuModalDialog(parent, title), closers(values.closers), keep(values.keepVisible) {}
    void HandleCommand(int id, int value, int kind) override {
        zuModalDialog::HandleCommand(id, value, kind);
        if (closers.count(id)) Close();
    }
    void Shown() override { PlaceClearOf(keep); }

private:
    const std::set<int> closers;
    const plat::Rect keep;
};

// The table with the message as the title of its MainMessage rows, so that it is measured
// for the message.
std::vector<CommandObject> Rows(const CommandObject* table, const char* message) {
    std::vector<CommandObject> rows;
    for (const CommandObject* r = table; r && r->kind != CmdKind::EndOfTable; ++r) {
        rows.push_back(*r);
        if ((r->attrs & CmdAttr::MainMessage) && message && *message) rows.back().title = message;
    }
    rows.push_back(CommandObject{});
    return rows;
}

void FillValues(zuModalDialog& d, const zuDialogValues& values) {
    for (auto& [id, v] : values.values)
        d.SetValue(id, v, zuHow::Value);
    for (auto& [id, text] : values.texts)
        d.SetString(id, text.c_str());
}

void ReadValues(const zuModalDialog& d, zuDialogValues& values) {
    for (zuCmd* c : d.Items()) {
        if (c->Kind() == CmdKind::TextIn) {
            values.texts[c->Id()] = d.GetTextString(c->Id());
        } else if (c->HasValue()) {
            values.values[c->Id()] = c->GetItemValue(c->Id());
        }
    }
}

} // namespace

int zuModalDialogHost::ShowDialog(const char* title, const CommandObject* table,
                                  zuDialogValues& values, const char* message) {
    // The rows live as long as the dialog: a list item reads its row again when its strings
    // are replaced.
    std::vector<CommandObject> rows = Rows(table, message);
    TableDialog d(parent, title, values);
    d.AddItems(rows.data());
    FillValues(d, values);
    int id = d.ShowModal(nullptr, nullptr);
    ReadValues(d, values);
    return id ? id : zuIdCancel;
}

void zuModalDialogHost::Notice(const char* title, const char* message) {
    zuNoticeDialog n(parent, title);
    n.Notice(message);
}
