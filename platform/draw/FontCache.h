// Fonts resolved through fontconfig and kept for the life of the process (internal).
#pragma once

#include "platform/draw/Dc.h"

#include <cairo.h>

#include <array>
#include <string_view>

namespace plat {

// One face at one pixel size: the cairo font, its metrics, and the glyph and advance of every
// byte value read as Windows-1252, so text is measured and laid out without conversions.
struct FontEntry {
    cairo_font_face_t* face = nullptr;
    cairo_scaled_font_t* scaled = nullptr;
    double pixelSize = 0;
    FontMetrics metrics;
    int underlineOffset = 1; // below the baseline
    int underlineThickness = 1;
    bool exact = true; // the face asked for (or its mapped kind) was found
    std::array<unsigned long, 256> glyph{};
    std::array<int, 256> advance{};

    int width(std::string_view text) const {
        int w = 0;
        for (unsigned char c : text)
            w += advance[c];
        return w;
    }
};

// The entry for the font at the given resolution; never null (the sans face is the last
// fallback). Entries are shared and live until the process ends.
const FontEntry* fontFor(const FontSpec& spec, int dpi);

// The glyph of U+FFFD in the face (its "missing" glyph when it has none), for characters the
// face lacks.
unsigned long replacementGlyph(const FontEntry& f);

// The Unicode character that a Windows-1252 byte stands for.
char32_t cp1252ToUnicode(unsigned char c);

} // namespace plat
