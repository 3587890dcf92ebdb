// Dialogs made from templates: modal and modeless, the dialog procedure and its messages, the
// controls of a dialog, and keyboard navigation among them.
#pragma once

#include "platform/dialog/DialogTemplate.h"
#include "platform/draw/Color.h"
#include "platform/draw/Dc.h"
#include "platform/window/Message.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace plat {

// The ids a dialog gives meaning to: Enter without a default button sends Ok; Esc and the close
// box send Cancel.
namespace DlgId {
enum : int { Ok = 1, Cancel = 2 };
}

// The notification code of a Command when a button was clicked (and what Enter, Esc and the
// close box send).
inline constexpr long notifyClicked = 0;

// Messages of dialogs (to the dialog procedure) and the few the dialog sends its controls.
namespace DlgMsg {
enum : std::uint32_t {
    // To the dialog procedure once every control exists, before the dialog is shown: other = the
    // control that will get the focus (the first enabled, shown tab stop), data = the parameter
    // given at creation. A result other than 0 gives that control the focus; 0 says the
    // procedure set the focus itself.
    InitDialog = Msg::Platform + 0x20,
    // From an owner-drawn control to its dialog: data = a DrawItemInfo* / MeasureItemInfo*.
    DrawItem = Msg::Platform + 0x21,
    MeasureItem = Msg::Platform + 0x22,
    // From a static or button control to its dialog before it paints: data = a ControlColors*,
    // filled with the defaults, which the procedure may change (result 1) or leave (result 0).
    ColorStatic = Msg::Platform + 0x23,
    ColorButton = Msg::Platform + 0x24,
    // From a scroll bar to its parent: a = the ScrollCode, b = the position (ThumbTrack and
    // ThumbPosition), other = the scroll bar.
    HScroll = Msg::Platform + 0x25,
    VScroll = Msg::Platform + 0x26,
    // Sent by the dialog to a control to ask what keys it wants and what it is: the result is a
    // set of DlgCode bits (0 from controls that do not answer). a = the key code when asked for
    // a key, mods = its Mod bits.
    GetDlgCode = Msg::Platform + 0x27,
    // Sent by the dialog to a button: press it as a click would (Enter, Alt+mnemonic, arrows
    // into a radio button).
    Click = Msg::Platform + 0x28,
    // Sent by the dialog to a push button: a = 1 look like the default button, 0 like a plain one.
    SetDefaultLook = Msg::Platform + 0x29,
    // Sent by the dialog to a radio button or check box: the result is 1 when it is checked.
    QueryChecked = Msg::Platform + 0x2A,
    // Sent by the dialog to an edit control reached by Tab: select all of its text.
    SelectAll = Msg::Platform + 0x2B,
};
} // namespace DlgMsg

// What a control answers to GetDlgCode.
namespace DlgCode {
enum : unsigned {
    WantArrows = 0x1,     // arrow keys are the control's, not the group's
    WantTab = 0x2,        // Tab is the control's
    WantAllKeys = 0x4,    // every key, Enter and Esc too
    WantChars = 0x80,     // typed characters are the control's (no mnemonics without Alt)
    HasSetSel = 0x8,      // an edit control: Tab into it selects all (SelectAll)
    DefPushButton = 0x10, // a push button that looks like the default one
    UndefPushButton = 0x20,
    RadioButton = 0x40,
    Static = 0x100, // a label: its mnemonic moves the focus to the next control
    Button = 0x2000,
};
} // namespace DlgCode

// Codes of HScroll and VScroll.
namespace ScrollCode {
enum : long {
    LineUp = 0,
    LineDown = 1,
    PageUp = 2,
    PageDown = 3,
    ThumbPosition = 4,
    ThumbTrack = 5,
    Top = 6,
    Bottom = 7,
    EndScroll = 8,
};
} // namespace ScrollCode

// The states and actions of an owner-drawn item.
namespace DrawState {
enum : unsigned { Selected = 0x1, Grayed = 0x2, Disabled = 0x4, Checked = 0x8, Focus = 0x10 };
}
namespace DrawAction {
enum : unsigned { DrawEntire = 0x1, Select = 0x2, Focus = 0x4 };
}

// A control's request to be drawn by its dialog. itemId is -1 for a button.
struct DrawItemInfo {
    int controlId = 0;
    Window control{};
    int itemId = -1;
    unsigned action = DrawAction::DrawEntire;
    unsigned state = 0;
    Dc* dc = nullptr;
    Rect rect{}; // in the control's client coordinates
    std::uintptr_t itemData = 0;
};

// A list control asks how tall (and wide) an owner-drawn item is; the dialog fills them in.
struct MeasureItemInfo {
    int controlId = 0;
    Window control{};
    int itemId = -1;
    int width = 0;
    int height = 0;
    std::uintptr_t itemData = 0;
};

// The colours a static or button control paints with. It fills its background with background
// (unless transparent) and writes text with text.
struct ControlColors {
    Window control{};
    Color text = 0x000000;
    Color background = 0xC0C0C0;
    bool transparent = false;
};
// The defaults a dialog gives: the button-face background and the button text.
ControlColors defaultControlColors(Window control);
// What a static or button control calls before it paints: the defaults, then its dialog's say.
ControlColors controlColorsFor(Window control, bool button);

// The dialog procedure: gets every message of the dialog window first. A result other than 0
// means it handled the message; 0 lets the dialog do its own handling (for InitDialog the result
// means what InitDialog says). Commands from controls, Esc, Enter and the close box arrive as
// Msg::Command with a = the id, b = the notification code, other = the control.
using DialogProc = std::function<long(const Message& m)>;

// Modal: creates the dialog from the block, disables the owner's top-level window, runs a modal
// loop until endDialog, enables the owner again, destroys the dialog and returns the result.
// -1 when the block is refused, the owner is gone or the dialog cannot be made, and when the
// dialog was destroyed instead of ended or a quit ended the loop (the quit stays pending).
int dialogBox(std::span<const std::uint8_t> block, Window owner, DialogProc proc,
              void* param = nullptr);
// Modeless: creates the dialog and returns it (none when refused). With WinStyle::Child in the
// header's style it is a child window of parent (a tool bar or status bar of a frame), else a
// top-level window owned by parent's top-level window. Keyboard navigation works in it with the
// loop's own message filter; the dialog lives until destroyWindow or endDialog.
Window createDialog(std::span<const std::uint8_t> block, Window parent, DialogProc proc,
                    void* param = nullptr);
// Ends a modal dialog with the result (the loop ends; the window goes when dialogBox returns);
// hides and destroys a modeless one. 0 for a window that is not a dialog.
int endDialog(Window dialog, int result);

bool isDialog(Window w);
// The dialog that holds w (w itself for a dialog); none when there is none.
Window dialogOf(Window w);
void* dialogParam(Window dialog);
// The dialog's base units (from its template's font) and its template rectangle in pixels.
DialogUnits dialogUnits(Window dialog);
int mapDialogRect(Window dialog, Rect& r);

// Offers a message to a dialog's keyboard navigation (Tab, Shift+Tab, arrows in a group, Enter,
// Esc, Alt+mnemonic); true when it took the message. Every dialog's keys already go through
// this by a message filter of the loop; the call is there for loops of one's own.
bool isDialogMessage(Window dialog, const Message& m);

// Controls of a dialog.
Window dialogItem(Window dialog, int id);
int setDialogItemText(Window dialog, int id, std::string_view text);
std::string dialogItemText(Window dialog, int id);
// Creates a control the way a template entry does: style holds WinStyle bits and the class's
// own; rect is in pixels. The control finds a ControlCreateInfo* in its Create message's
// userData (read it there; the pointer is gone afterwards).
Window createControl(Window parent, const DialogItem& item, Rect pixels);
struct ControlCreateInfo {
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::span<const std::uint8_t> data{};
};
// The template style a control was made with (WinStyle bits and its class's own); controls may
// change their own (a push button becoming the default one).
std::uint32_t controlStyleOf(Window control);
int setControlStyle(Window control, std::uint32_t style);

// Navigation order: the next or previous enabled, shown tab stop after from (wrapping), and the
// next or previous control of from's group (wrapping within the group).
Window nextTabItem(Window dialog, Window from, bool previous);
Window nextGroupItem(Window dialog, Window from, bool previous);
// Moves the focus as Tab would, selecting all of an edit control's text.
int focusDialogItem(Window dialog, Window control);

// The default button: set by id, or else the first push button that looks like the default one.
// Enter sends the dialog procedure a Command with its id (and the button as other); without one
// it sends DlgId::Ok. Enter on a focused push button sends that button's id instead.
int setDefaultId(Window dialog, int id);
int defaultId(Window dialog);

// Top-level dialogs draw their own frame, caption and close box, which is what a display
// without a window manager's decorations (and every picture) needs. Where the display decorates
// dialogs itself, turning this off leaves the frame to it; it applies to dialogs made afterwards.
void setDialogsDrawOwnFrames(bool own);
bool dialogsDrawOwnFrames();

// The class name of dialog windows.
inline constexpr const char* dialogClassName = "DIALOG";

} // namespace plat
