// What the edit, list and combo controls share besides the common control base: text measured
// in a control's font and the arrow glyph.
#pragma once

#include "platform/draw/Dc.h"
#include "platform/window/Message.h"

#include <string_view>

namespace plat {

// The width of text, and the height of a line, in the control's font.
int controlTextWidth(Window w, std::string_view text);
int controlLineHeight(Window w);

// A small arrow pointing down (or up), centred at (cx, cy).
void drawArrowGlyph(Dc& dc, int cx, int cy, bool up, Color color);

} // namespace plat
