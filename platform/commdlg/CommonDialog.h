// What the common dialogs share: building their templates a control at a time, and the
// yes-or-no question the file dialogs ask before they overwrite or create a file.
#pragma once

#include "platform/dialog/DialogTemplate.h"
#include "platform/window/Message.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace plat::commdlg {

// The id of labels that nothing refers to.
inline constexpr int labelId = 0xFFFF;

// A template for a modal common dialog of cx x cy dialog units in 8-point "Helv".
DialogTemplate dialogTemplate(const std::string& title, int cx, int cy);

// Adds a visible child control; style holds the class's own bits and any WinStyle bits.
void addControl(DialogTemplate& t, const char* className, const std::string& title, int id,
                Rect units, std::uint32_t style = 0);
// The frequent kinds.
void addLabel(DialogTemplate& t, const std::string& title, int id, Rect units);
void addButton(DialogTemplate& t, const std::string& title, int id, Rect units, bool isDefault);
void addEdit(DialogTemplate& t, int id, Rect units, std::uint32_t style = 0);

// Asks a question with Yes and No buttons over owner: 1 for Yes; 0 for No, Esc or the close box.
int askYesNo(Window owner, std::string_view text, std::string_view caption);

// The focused control of the dialog, or none when the focus is elsewhere.
Window focusedItem(Window dialog);

} // namespace plat::commdlg
