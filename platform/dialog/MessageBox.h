// The message box: a caption, a text, a warning or information icon and an OK button.
#pragma once

#include "platform/window/Message.h"

#include <string_view>

namespace plat {

namespace MsgBox {
enum : unsigned {
    Ok = 0x0,
    IconWarning = 0x30,     // the exclamation mark in a yellow triangle
    IconInformation = 0x40, // the "i" in a blue circle
};
} // namespace MsgBox

// Shows a modal message box over the owner (none: over nothing, centred on the screen) and
// returns DlgId::Ok when it closes, by the button, Enter, Esc or the close box; -1 when it
// cannot be shown. Lines of the text break at line feeds.
int messageBox(Window owner, std::string_view text, std::string_view caption, unsigned flags);

} // namespace plat
