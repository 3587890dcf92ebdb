// The text caret: one for the process, owned by a window, drawn by inverting its pixels.
#pragma once

#include "platform/window/Message.h"

namespace plat {

// Creates the caret for the window (destroying the one another window had), hidden, at the
// client origin; 0 for no window.
int createCaret(Window w, int width, int height);
// Destroys the caret when w owns it (any owner when w is none).
int destroyCaret(Window w = {});
// Each of these works only for the owner; 0 otherwise.
int showCaret(Window w);
int hideCaret(Window w);
int setCaretPos(Window w, Point clientPoint);
Window caretOwner();
bool caretVisible(); // shown by its owner (whether or not it is in a blink's off phase)
Point caretPos();

} // namespace plat
