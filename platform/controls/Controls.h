// The standard control classes: their names, styles, notification codes, messages and the
// registration of every class. The messages and records they share with dialogs (scroll codes,
// owner-draw, colours, dialog codes) are those of platform/dialog/Dialog.h.
#pragma once

#include "platform/dialog/Dialog.h"
#include "platform/draw/Dc.h"
#include "platform/window/Message.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Class names, as given to createWindow and kept in dialog templates.
namespace ControlClass {
inline constexpr const char* Button = "BUTTON";
inline constexpr const char* Static = "STATIC";
inline constexpr const char* Edit = "EDIT";
inline constexpr const char* ListBox = "LISTBOX";
inline constexpr const char* ComboBox = "COMBOBOX";
inline constexpr const char* ScrollBar = "SCROLLBAR";
inline constexpr const char* Tooltip = "tooltips_class32";
} // namespace ControlClass

// Registers every control class the program holds; 1 when all of them are registered (calling
// it again is harmless), 0 when one could not be.
int registerControlClasses();
// Each class's own registration (1 when registered now or before).
int registerButtonClass();
int registerStaticClass();
int registerScrollBarClass();
int registerTooltipClass();
int registerEditClass();
int registerListBoxClass();
int registerComboBoxClass();

// How a control learns its style: the full template style (WinStyle bits and the class's own
// in the low 16 bits) comes from the ControlCreateInfo that userDataOf gives during Create, as
// createControl of Dialog.h passes it. A control made with createWindow directly passes one the
// same way, or none for style 0 (a push button, a left-aligned text, a horizontal scroll bar).
// Changes afterwards go through ControlMsg::SetStyle.

// BUTTON styles: one kind in the low 4 bits, then flags.
namespace ButtonStyle {
inline constexpr std::uint32_t PushButton = 0x0;
// drawn with a dark outer frame; Enter presses it in a dialog
inline constexpr std::uint32_t DefPushButton = 0x1;
// the parent checks it (SetCheck) when told of the click
inline constexpr std::uint32_t CheckBox = 0x2;
inline constexpr std::uint32_t AutoCheckBox = 0x3; // checks and clears itself on every click
// the parent checks it (SetCheck) when told of the click
inline constexpr std::uint32_t RadioButton = 0x4;
// a frame with the title in its top line; takes no input
inline constexpr std::uint32_t GroupBox = 0x7;
inline constexpr std::uint32_t OwnerDraw = 0xB; // the parent draws it (DlgMsg::DrawItem)
inline constexpr std::uint32_t KindMask = 0xF;
// check box and radio button: the box on the right of the title
inline constexpr std::uint32_t LeftText = 0x20;
} // namespace ButtonStyle

constexpr std::uint32_t buttonKind(std::uint32_t style) {
    return style & ButtonStyle::KindMask;
}

// STATIC styles: one kind in the low 5 bits, then flags.
namespace StaticStyle {
inline constexpr std::uint32_t Left = 0x0;   // text from the left edge, broken into lines at spaces
inline constexpr std::uint32_t Center = 0x1; // each line centred
inline constexpr std::uint32_t Right = 0x2;  // each line against the right edge
inline constexpr std::uint32_t BlackRect = 0x4;  // a rectangle filled with the window-frame colour
inline constexpr std::uint32_t GrayRect = 0x5;   // filled with the shadow colour
inline constexpr std::uint32_t WhiteRect = 0x6;  // filled with the highlight colour
inline constexpr std::uint32_t BlackFrame = 0x7; // a one-pixel frame of the window-frame colour
inline constexpr std::uint32_t GrayFrame = 0x8;
inline constexpr std::uint32_t WhiteFrame = 0x9;
// one line from the left edge, cut at the right edge
inline constexpr std::uint32_t LeftNoWordWrap = 0xC;
// a groove: a shadow line with a highlight line inside it
inline constexpr std::uint32_t EtchedFrame = 0x12;
inline constexpr std::uint32_t KindMask = 0x1F;
// '&' is shown as it is instead of underlining the next character
inline constexpr std::uint32_t NoPrefix = 0x80;
// a click is told to the parent (Command with notifyClicked)
inline constexpr std::uint32_t Notify = 0x100;
inline constexpr std::uint32_t Sunken = 0x1000; // a sunken 3D edge around the control
} // namespace StaticStyle

// SCROLLBAR styles.
namespace ScrollBarStyle {
inline constexpr std::uint32_t Horizontal = 0x0;
inline constexpr std::uint32_t Vertical = 0x1;
} // namespace ScrollBarStyle

// Tooltip styles.
namespace TooltipStyle {
// Tips show even while the tools' top-level window is not the active one.
inline constexpr std::uint32_t AlwaysTip = 0x1;
} // namespace TooltipStyle

// Notifications are Msg::Command to the parent with a = the control's id, b = the code and
// other = the control. A button tells notifyClicked (Dialog.h) after a press and release over
// it, Space, or DlgMsg::Click. A scroll bar sends DlgMsg::HScroll or VScroll to its parent:
// a = the ScrollCode, b = the position (the dragged one for ThumbTrack and ThumbPosition, the
// current one otherwise), other = the scroll bar; each scrolling action ends with EndScroll.

// Messages every control of this folder answers.
namespace ControlMsg {
enum : std::uint32_t {
    // data = const FontSpec*, a = 1 to repaint. Dialogs give their controls the dialog font.
    SetFont = Msg::Platform + 0x40,
    GetFont = Msg::Platform + 0x41, // data = FontSpec* to fill; result 1
    // a = the new template style (WinStyle bits and the class's own), b = 1 to repaint.
    SetStyle = Msg::Platform + 0x42,
    GetStyle = Msg::Platform + 0x43, // result: the template style
};
} // namespace ControlMsg

// The font of controls until SetFont: 8-point "Helv", the dialogs' default.
FontSpec defaultControlFont();

// Messages to a BUTTON. DlgMsg::Click presses it, DlgMsg::SetDefaultLook switches a push
// button between the plain and the default look, DlgMsg::QueryChecked and GetDlgCode answer.
namespace ButtonMsg {
enum : std::uint32_t {
    GetCheck = Msg::Platform + 0x48, // result: 1 checked, 0 not
    SetCheck = Msg::Platform + 0x49, // a = 1 check, 0 clear; repaints on a change; no notification
    GetState = Msg::Platform + 0x4A, // result: ButtonState bits
    SetState = Msg::Platform + 0x4B, // a = 1 shows it pushed in, 0 raised
};
} // namespace ButtonMsg

namespace ButtonState {
enum : long {
    Checked = 1,
    Pushed = 4, // drawn pushed in (the mouse holds it, or SetState)
    Focus = 8,
};
}

// The range, page and position of a scroll bar. Positions run from min to max - page + 1 with
// a page (to max without), so that the thumb's length shows the page.
struct ScrollInfo {
    int min = 0;
    int max = 100;
    int page = 0;
    int pos = 0;
    int trackPos = 0; // where the thumb is while it is dragged (pos otherwise); read only
    friend bool operator==(const ScrollInfo&, const ScrollInfo&) = default;
};

// Which fields SetInfo takes.
namespace ScrollMask {
enum : long { Range = 1, Page = 2, Pos = 4, All = 7 };
}

// Messages to a SCROLLBAR. The bar never moves its thumb for the user's actions by itself: it
// tells the parent, which sets the new position.
namespace ScrollBarMsg {
enum : std::uint32_t {
    // data = const ScrollInfo*, a = ScrollMask bits, b = 1 to repaint. The values are put in
    // order: max below min becomes min, the page is cut to the range, pos to the positions.
    // Result: the position.
    SetInfo = Msg::Platform + 0x50,
    GetInfo = Msg::Platform + 0x51,  // data = ScrollInfo* to fill; result 1
    SetPos = Msg::Platform + 0x52,   // a = the position (clamped), b = 1 to repaint; result: old
    GetPos = Msg::Platform + 0x53,   // result: the position
    SetRange = Msg::Platform + 0x54, // a = min, b = max; result: the position after clamping
};
} // namespace ScrollBarMsg

// Short forms of the scroll-bar messages.
int setScrollInfo(Window scrollBar, const ScrollInfo& info, long mask = ScrollMask::All);
ScrollInfo scrollInfoOf(Window scrollBar); // a default record for a window that is no scroll bar

// A tool of a tooltip window: a control whose tip is shown while the pointer rests on it.
struct ToolInfo {
    Window tool{};
    std::string text{};
};

// Messages to a tooltip window. It is made with the Tooltip class as a hidden top-level pop-up
// owned by the dialog or frame whose controls it serves, and shows itself when a tip is due:
// after the pointer has rested on a tool for the delay. The tip goes when the pointer leaves
// the tool, on a click or a key, and while tips are not active.
namespace TooltipMsg {
enum : std::uint32_t {
    AddTool = Msg::Platform + 0x58,    // data = const ToolInfo*; an existing tool gets the text
    DelTool = Msg::Platform + 0x59,    // other = the tool; 0 when it is not a tool
    UpdateText = Msg::Platform + 0x5A, // data = const ToolInfo*; 0 when it is not a tool
    GetText = Msg::Platform + 0x5B,    // other = the tool, data = std::string*; 0: not a tool
    Activate = Msg::Platform + 0x5C,   // a = 1 tips are shown, 0 never (one shown goes)
    SetDelay = Msg::Platform + 0x5D,   // a = milliseconds of rest before a tip shows (>= 0)
    Pop = Msg::Platform + 0x5E,        // hides the tip shown now
    ToolCount = Msg::Platform + 0x5F,  // result: the number of tools
    // Result: the tool whose tip is shown now (its handle's id), 0 for none.
    ShownTool = Msg::Platform + 0x60,
};
} // namespace TooltipMsg

// The rest before a tip shows, unless SetDelay says otherwise.
inline constexpr int tooltipDefaultDelayMs = 500;

// Short forms of the tooltip messages.
int addTool(Window tooltip, Window tool, std::string_view text);
int delTool(Window tooltip, Window tool);
Window shownTool(Window tooltip); // none while no tip is shown

// The mnemonic of a title: the character after the first single '&' ("&&" is a plain '&'),
// lowered; 0 when there is none.
char mnemonicOf(std::string_view title);
// The title as shown: "&&" becomes '&' and a single '&' goes; underline (when given) gets the
// index in the shown text of the mnemonic character, -1 for none.
std::string shownTitle(std::string_view title, int* underline = nullptr);

} // namespace plat
