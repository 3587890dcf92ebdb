// The COMBOBOX control (a drop-down list): its styles, notification codes and messages. Its
// strings and selection are set with the list box's messages (ListBox.h).
#pragma once

#include "platform/controls/ListBox.h"

namespace plat {

// COMBOBOX styles (the class's own bits of the template style). Every kind is shown as a drop-down
// list: a box showing the selected string and a button that opens the list below it.
namespace ComboBoxStyle {
enum : std::uint32_t {
    DropDownList = 0x3,
    KindMask = 0x3,
    Sort = 0x100,       // AddString keeps the strings in order
    HasStrings = 0x200, // the control keeps the strings (always so)
};
} // namespace ComboBoxStyle

// Notification codes (Msg::Command to the parent: a = id, b = code, other = the control).
namespace ComboBoxNotify {
enum : long {
    SelChange = 1, // the user changed the selection (not SetCurSel)
    SetFocus = 3,
    KillFocus = 4,
    DropDown = 7,      // the list is about to open
    CloseUp = 8,       // the list closed
    SelEndOk = 9,      // the user chose a string in the list
    SelEndCancel = 10, // the list closed without a choice
};
} // namespace ComboBoxNotify

namespace ComboBoxMsg {
enum : std::uint32_t {
    // a = 1 opens the list, 0 closes it (without a choice); result 1.
    ShowDropDown = Msg::Platform + 0x7A,
    GetDroppedState = Msg::Platform + 0x7B, // result 1 while the list is open
    // Result: the pop-up list window while the list is open (its id in the result), none
    // otherwise; for tests and for the parent's own drawing.
    GetDropList = Msg::Platform + 0x7C,
    // a = the height of the open list in pixels (0: as many rows as fit, up to 8); result 1.
    SetDropHeight = Msg::Platform + 0x7D,
};
} // namespace ComboBoxMsg

// The combo's open pop-up list (a top-level pop-up window), none while it is closed.
Window comboDropList(Window combo);

} // namespace plat
