// The zuRGB value class, the standard colours and the attribute colour table.
#include "zu/draw/zuColor.h"

// Converts colours between separate parts and one packed number, and picks a standard colour for
// an attribute byte. Set keeps the parts and the packed value in step, which equality relies on
// because it compares the packed value alone.
zuRGB zuRGB::FromSys(unsigned long sys) {
    return zuRGB(int(sys & 0xFF), int((sys >> 8) & 0xFF), int((sys >> 16) & 0xFF));
}

void zuRGB::Set(int red, int green, int blue) {
    // The mask wraps instead of clamping: 256 becomes 0 and -1 becomes 255.
    r = static_cast<unsigned char>(red & 0xFF);
    g = static_cast<unsigned char>(green & 0xFF);
    b = static_cast<unsigned char>(blue & 0xFF);
    sys = static_cast<unsigned long>(r) | static_cast<unsigned long>(g) << 8 |
          static_cast<unsigned long>(b) << 16;
}

// zuAttrColor selects by position and the names run parallel, so reordering means changing all
// three.
const zuRGB standardColors[zuStandardColorCount] = {
    {0, 0, 0},     {255, 0, 0},   {127, 0, 0},     {0, 255, 0},     {0, 127, 0},   {0, 0, 255},
    {0, 0, 127},   {255, 255, 0}, {127, 127, 0},   {255, 0, 255},   {127, 0, 127}, {0, 255, 255},
    {0, 127, 127}, {63, 63, 63},  {127, 127, 127}, {255, 255, 255},
};

const char* const standardColorNames[zuStandardColorCount] = {
    "Black",      "Red",     "Dim Red",     "Green", "Dim Green", "Blue",      "Dim Blue", "Yellow",
    "Dim Yellow", "Magenta", "Dim Magenta", "Cyan",  "Dim Cyan",  "Dark Gray", "Med Gray", "White",
};

zuRGB zuAttrColor(int attr) {
    static const int entry[16] = {0, 5, 3, 11, 1, 9, 7, 15, 13, 6, 4, 12, 2, 10, 8, 14};
    // The low four bits are ignored: 0x4A gives 4, entry[4] is 1, which is red. The mask keeps the
    // index within 0 to 15 for any attr.
    return standardColors[entry[(attr >> 4) & 0x0F]];
}
