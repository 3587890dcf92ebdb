// Points and rectangles of the window system: the same types the drawing layer uses.
#pragma once

// Rect holds left, top, right and bottom (right and bottom outside it); Rect::fromSize(x, y, w,
// h) makes one from a corner and a size, and width() and height() give the size back.
#include "platform/draw/Geometry.h"
