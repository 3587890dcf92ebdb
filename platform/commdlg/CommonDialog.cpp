// Template building for the common dialogs, and their yes-or-no question.
#include "platform/commdlg/CommonDialog.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Edit.h"
#include "platform/dialog/Dialog.h"
#include "platform/window/Window.h"

namespace plat::commdlg {

namespace {

constexpr int idYes = 6;
constexpr int idNo = 7;

} // namespace

DialogTemplate dialogTemplate(const std::string& title, int cx, int cy) {
    DialogHeader h;
    h.style = WinStyle::Popup | WinStyle::Caption | WinStyle::SysMenu | WinStyle::Visible |
              DlgStyle::ModalFrame | DlgStyle::SetFont | DlgStyle::CenterOnOwner;
    h.cx = cx;
    h.cy = cy;
    h.title = title;
    h.pointSize = 8;
    h.face = "Helv";
    return DialogTemplate(h);
}

void addControl(DialogTemplate& t, const char* className, const std::string& title, int id,
                Rect units, std::uint32_t style) {
    DialogItem item;
    item.style = WinStyle::Child | WinStyle::Visible | style;
    item.x = units.left;
    item.y = units.top;
    item.cx = units.width();
    item.cy = units.height();
    item.id = id;
    item.className = className;
    item.title = title;
    t.addItem(item);
}

void addLabel(DialogTemplate& t, const std::string& title, int id, Rect units) {
    addControl(t, ControlClass::Static, title, id, units, StaticStyle::LeftNoWordWrap);
}

void addButton(DialogTemplate& t, const std::string& title, int id, Rect units, bool isDefault) {
    std::uint32_t kind = isDefault ? ButtonStyle::DefPushButton : ButtonStyle::PushButton;
    addControl(t, ControlClass::Button, title, id, units, kind | WinStyle::TabStop);
}

void addEdit(DialogTemplate& t, int id, Rect units, std::uint32_t style) {
    addControl(t, ControlClass::Edit, "", id, units,
               std::uint32_t(EditStyle::AutoHScroll) | WinStyle::Border | WinStyle::TabStop |
                   style);
}

int askYesNo(Window owner, std::string_view text, std::string_view caption) {
    DialogTemplate t = dialogTemplate(std::string(caption), 200, 52);
    addLabel(t, std::string(text), labelId, Rect::fromSize(8, 8, 184, 10));
    addButton(t, "&Yes", idYes, Rect::fromSize(52, 30, 44, 14), true);
    addButton(t, "&No", idNo, Rect::fromSize(104, 30, 44, 14), false);
    int r = dialogBox(t.bytes(), owner, [](const Message& m) -> long {
        if (m.id != Msg::Command) return 0;
        if (m.a == idYes || m.a == DlgId::Ok) endDialog(m.window, 1);
        if (m.a == idNo || m.a == DlgId::Cancel) endDialog(m.window, 0);
        return 1;
    });
    return r == 1 ? 1 : 0;
}

Window focusedItem(Window dialog) {
    Window f = focusWindow();
    return f && parentOf(f) == dialog ? f : Window{};
}

} // namespace plat::commdlg
