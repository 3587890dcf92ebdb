// The EDIT control: its styles, notification codes and messages.
#pragma once

#include "platform/controls/Controls.h"

#include <string>

namespace plat {

// EDIT styles (the class's own bits of the template style; WinStyle::Border draws the sunken
// edge).
namespace EditStyle {
enum : std::uint32_t {
    Left = 0x0,
    Center = 0x1, // the text centred in the control
    Right = 0x2,  // the text against the right edge
    AlignMask = 0x3,
    MultiLine = 0x4, // CR LF (or LF) starts a new line
    Password = 0x20, // every character shows as '*'; copy and cut are refused
    // Scrolls sideways to follow the caret; without it, typing stops at the right edge.
    AutoHScroll = 0x80,
    NoHideSel = 0x100,   // the selection shows while the control has no focus
    ReadOnly = 0x800,    // the user may select and copy but not change the text
    WantReturn = 0x1000, // multi-line: Enter starts a new line (and the control wants all keys)
};
} // namespace EditStyle

// Notification codes (Msg::Command to the parent: a = id, b = code, other = the control).
namespace EditNotify {
enum : long {
    SetFocus = 0x100,
    KillFocus = 0x200,
    Change = 0x300,  // the text changed (after it is shown)
    Update = 0x400,  // the text changed (before it is shown)
    MaxText = 0x501, // typed or pasted text did not all fit within the limit
    HScroll = 0x601, // the text scrolled sideways
};
} // namespace EditNotify

// The selection as GetSel reports it: start <= end, caret at one of them.
struct EditSelection {
    int start = 0;
    int end = 0;
    int caret = 0;
};

// Messages to an EDIT (besides ControlMsg's and DlgMsg::SelectAll). The window's title always
// holds the control's text, so titleOf reads it; a title set with setTitle from outside is
// taken as the new text when the control next gets a message.
namespace EditMsg {
enum : std::uint32_t {
    // data = const std::string* (null: empty). Line ends of a single-line control end the text.
    // Notifies Update and Change. Result 1.
    SetText = Msg::Platform + 0x62,
    GetText = Msg::Platform + 0x63, // data = std::string* to fill; result: its length
    // a = the anchor, b = the caret (-1: the end of the text); a = -1 selects nothing and puts
    // the caret at b. Scrolls the caret into view.
    SetSel = Msg::Platform + 0x64,
    GetSel = Msg::Platform + 0x65,      // data = EditSelection* to fill; result: the caret
    LimitText = Msg::Platform + 0x66,   // a = the most bytes the user may enter (0: no limit)
    SetReadOnly = Msg::Platform + 0x67, // a = 1 read-only, 0 editable
    ReplaceSel = Msg::Platform + 0x68,  // data = const std::string*; as if typed (limit applies)
    Cut = Msg::Platform + 0x69,         // result 1 when something went to the clipboard
    Copy = Msg::Platform + 0x6A,
    Paste = Msg::Platform + 0x6B,
    Clear = Msg::Platform + 0x6C,     // removes the selection
    GetScroll = Msg::Platform + 0x6D, // result: the horizontal scroll in pixels
};
} // namespace EditMsg

// Short forms.
int setEditText(Window edit, const std::string& text);
std::string editText(Window edit);
int setEditSel(Window edit, int anchor, int caret);
EditSelection editSel(Window edit);

} // namespace plat
