// Helpers for the drawing tests: counting and locating pixels of a surface.
#pragma once

#include "platform/draw/Surface.h"

namespace drawtest {

// Pixels of exactly that colour.
inline int count(const plat::Surface& s, plat::Color c) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            n += s.colorAt(x, y) == c;
    return n;
}

// The smallest rectangle holding every pixel that is not the background colour.
inline plat::Rect inkBox(const plat::Surface& s, plat::Color background) {
    plat::Rect box;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.colorAt(x, y) != background) box = box.unite({x, y, x + 1, y + 1});
    return box;
}

inline bool samePixels(const plat::Surface& a, const plat::Surface& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

// A surface with a busy pattern, so that a wrong xor or copy cannot go unnoticed.
inline plat::Surface patterned(int w, int h) {
    plat::Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.setPixel(x, y, plat::pixelOf(plat::rgb(x * 7 + y, y * 13 + x * 3, (x ^ y) * 5)));
    return s;
}

} // namespace drawtest
