// The LISTBOX control: its styles, notification codes and messages, which the COMBOBOX also
// takes for its list.
#pragma once

#include "platform/controls/Controls.h"

#include <string>

namespace plat {

// LISTBOX styles (the class's own bits of the template style). WinStyle::VScroll gives a
// scroll bar, WinStyle::Border the sunken edge.
namespace ListBoxStyle {
enum : std::uint32_t {
    Notify = 0x1,             // tells the parent of selection changes and double clicks
    Sort = 0x2,               // AddString keeps the strings in order (InsertString does not)
    NoIntegralHeight = 0x100, // the control keeps its height even if a row is cut
};
} // namespace ListBoxStyle

// Notification codes (Msg::Command to the parent: a = id, b = code, other = the control).
// SelChange and DoubleClick need the Notify style; the focus codes are always sent.
namespace ListBoxNotify {
enum : long {
    SelChange = 1, // the user changed the selection (not SetCurSel)
    DoubleClick = 2,
    SetFocus = 4,
    KillFocus = 5,
};
} // namespace ListBoxNotify

// Messages to a LISTBOX (and to a COMBOBOX for its list). Results of -1 mean refused.
namespace ListBoxMsg {
enum : std::uint32_t {
    AddString = Msg::Platform + 0x6E,    // data = const std::string*; result: its index
    InsertString = Msg::Platform + 0x6F, // a = the index (-1: the end), data; result: index
    DeleteString = Msg::Platform + 0x70, // a = the index; result: the count left
    ResetContent = Msg::Platform + 0x71, // result 1
    GetCount = Msg::Platform + 0x72,
    GetCurSel = Msg::Platform + 0x73, // result: the selected index or -1
    // a = the index, -1 for none; result: the index, or -1 (an index outside the list selects
    // nothing and is refused). No notification.
    SetCurSel = Msg::Platform + 0x74,
    GetText = Msg::Platform + 0x75, // a = the index, data = std::string*; result: length
    GetTopIndex = Msg::Platform + 0x76,
    SetTopIndex = Msg::Platform + 0x77, // a = the first row to show (kept in range); result 1
    // a = the index to search after (-1: from the start), data = const std::string*: the first
    // string that starts with it, ignoring case; result: its index or -1.
    FindString = Msg::Platform + 0x78,
    GetItemHeight = Msg::Platform + 0x79, // result: a row's height in pixels
};
} // namespace ListBoxMsg

// Short forms (for a LISTBOX or a COMBOBOX).
int listAddString(Window list, const std::string& text);
int listInsertString(Window list, int index, const std::string& text);
int listCurSel(Window list);
int listSetCurSel(Window list, int index);
int listCount(Window list);
std::string listText(Window list, int index);

} // namespace plat
