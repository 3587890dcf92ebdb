// The dialog gallery: one dialog with every control, the message box, and the file, font and
// print dialogs.
#pragma once

#include <string>

namespace demo {

// Shows the gallery and returns the program's exit code. With a folder named, each dialog is
// shown in turn, pictured into that folder as a PNG file (controls.png, message.png, open.png,
// save.png, font.png, print.png) and closed again; without one the controls dialog stays up
// and its buttons open the others.
int runGallery(const std::string& pictureFolder);

} // namespace demo
