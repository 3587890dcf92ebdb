// Colours: the zuRGB value class, the sixteen standard colours and the attribute colour table.
#pragma once

#include "platform/draw/Color.h"

class zuRGB {
public:
    zuRGB() = default;
    zuRGB(int red, int green, int blue) { Set(red, green, blue); }
    // Builds the colour from its packed system form (red | green << 8 | blue << 16).
    static zuRGB FromSys(unsigned long sys);

    void Set(int red, int green, int blue);
    void SetR(int red) { Set(red, g, b); }
    void SetG(int green) { Set(r, green, b); }
    void SetB(int blue) { Set(r, g, blue); }
    int R() const { return r; }
    int G() const { return g; }
    int B() const { return b; }
    // The packed system colour, red in the lowest byte.
    unsigned long Sys() const { return sys; }
    // The same colour in the drawing layer's 0xRRGGBB form.
    plat::Color Plat() const { return plat::rgb(r, g, b); }
    bool operator==(const zuRGB& o) const { return sys == o.sys; }

private:
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned long sys = 0;
};

inline constexpr int zuStandardColorCount = 16;

// The standard colours, in list order: black, red, dark red, green, dark green, blue, dark
// blue, yellow, dark yellow, magenta, dark magenta, cyan, dark cyan, dark gray, gray, white.
extern const zuRGB standardColors[zuStandardColorCount];
// Their names for menus and lists, in the same order.
extern const char* const standardColorNames[zuStandardColorCount];

// The colour an attribute byte's high four bits select (0 black, 1 blue, 2 green, 3 cyan,
// 4 red, 5 magenta, 6 yellow, 7 white, 8 dark gray, 9 dark blue, 10 dark green, 11 dark cyan,
// 12 dark red, 13 dark magenta, 14 dark yellow, 15 gray).
zuRGB zuAttrColor(int attr);
