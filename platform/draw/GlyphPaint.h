// Level text drawn straight into a surface's pixels from glyph coverage kept per font (internal).
#pragma once

#include "platform/draw/FontCache.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

#include <cairo.h>

#include <vector>

namespace plat {

// Draws the glyphs in colour c over the pixels of s inside the clip, exactly as cairo draws
// them there: the coverage of the glyphs of one call is added up, then the colour is laid
// over the pixels through it. False, with nothing drawn, when a glyph stands between pixels
// or cannot be measured; the caller then draws through cairo.
bool paintGlyphs(Surface& s, const std::vector<Rect>& clip, const FontEntry& f,
                 const cairo_glyph_t* glyphs, int count, Color c);

} // namespace plat
