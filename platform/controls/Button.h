// The BUTTON class: push and default push buttons, check boxes, radio buttons, group boxes and
// owner-drawn buttons. Its styles and messages are in Controls.h.
#pragma once

#include "platform/controls/Controls.h"

namespace plat {

// Short forms of the button messages; 0 for a window that is not a check box or radio button.
int buttonChecked(Window button);
int setButtonChecked(Window button, bool checked);

} // namespace plat
