// The text clipboard and file drops.
#pragma once

#include "platform/window/Message.h"

#include <string>
#include <string_view>

namespace plat {

// Puts text on the clipboard: every CR is dropped, so other programs get plain LF lines.
// Returns 1 when the clipboard took it.
int clipboardSetText(std::string_view text);
// The clipboard's text with every line end as CR LF (a CR LF already there stays as it is);
// 0 when the clipboard holds no text, -1 when the program holding it did not send it in time.
int clipboardGetText(std::string& text);
bool clipboardHasText();
// The same in UTF-8, for texts that are UTF-8: other programs get and give UTF-8 as it is.
int clipboardSetUtf8(std::string_view text);
int clipboardGetUtf8(std::string& text);
int primarySetUtf8(std::string_view text);
int primaryGetUtf8(std::string& text);
// The primary selection (the text last selected, pasted by a middle click), as the clipboard.
int primarySetText(std::string_view text);
int primaryGetText(std::string& text);

// Lets files be dropped onto the window (DropFiles goes to it); 0 for no window.
int acceptFileDrops(Window w, bool accept);
bool acceptsFileDrops(Window w);

} // namespace plat
