// The pen, brush, font and icon value classes that drawing contexts draw with.
#pragma once

#include "platform/draw/Bitmap.h"
#include "platform/draw/Dc.h"
#include "zu/draw/zuColor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Pen styles: 2 transparent; 9 dashed, 10 dotted, 11 dash-dot (always one pixel wide); any
// other value solid.
class zuPen {
public:
    zuPen() = default;
    zuPen(zuRGB color, int width = 1, int style = 1) : color(color), width(width), style(style) {}

    void SetColor(zuRGB c) { color = c, made = false; }
    void SetWidth(int w) { width = w, made = false; }
    void SetStyle(int s) { style = s, made = false; }
    zuRGB GetColor() const { return color; }
    int GetWidth() const { return width; }
    int GetStyle() const { return style; }
    bool Transparent() const { return style == 2; }
    // The system pen, made when first asked for; changing the pen discards it.
    const plat::Pen& SysPen() const;
    bool HasSysPen() const { return made; }

private:
    zuRGB color;
    int width = 1;
    int style = 1;
    mutable plat::Pen sys;
    mutable bool made = false;
};

// Fill styles: 2 transparent; 3 horizontal, 4 vertical, 5 forward diagonal, 6 backward
// diagonal, 7 cross, 8 diagonal cross hatch; anything else solid.
class zuBrush {
public:
    zuBrush() = default;
    zuBrush(zuRGB color, int style = 1) : color(color), style(style) {}

    void SetColor(zuRGB c) { color = c, made = false; }
    void SetStyle(int s) { style = s, made = false; }
    zuRGB GetColor() const { return color; }
    int GetStyle() const { return style; }
    const plat::Brush& SysBrush() const;
    bool HasSysBrush() const { return made; }

private:
    zuRGB color;
    int style = 1;
    mutable plat::Brush sys;
    mutable bool made = false;
};

// A complete system font description (60 bytes), kept for fonts chosen in the font dialog.
struct zuLogFont {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    unsigned char italic = 0;
    unsigned char underline = 0;
    unsigned char strikeOut = 0;
    unsigned char charSet = 0;
    unsigned char outPrecision = 0;
    unsigned char clipPrecision = 0;
    unsigned char quality = 0;
    unsigned char pitchAndFamily = 0;
    char faceName[32] = {};
};

// Families: 2 the system font, 3 serif, 4 sans serif, 5 fixed pitch, 6 symbol, 7 the described
// font; anything else the fixed system font. Style 10 italic; weight 8 normal, 9 bold.
class zuFont {
public:
    static constexpr int symbolCharSet = 2;
    static constexpr int maxPointSize = 200;

    zuFont() = default;
    zuFont(int family, int size, int style = 8, int weight = 8, int underline = 0, int angle = 0)
        : family(family), style(style), weight(weight), pointSize(size), underline(underline),
          angle(angle) {}

    void SetFamily(int f) { family = f; }
    void SetStyle(int s) { style = s; }
    void SetWeight(int w) { weight = w; }
    void SetSize(int s) { pointSize = s; }
    void SetUnderline(int u) { underline = u; }
    void SetAngle(int a) { angle = a; }
    // A font colour; a font without one draws in the pen colour.
    void SetColor(zuRGB c) { color = c, hasColor = true; }
    void ClearColor() { hasColor = false; }
    // Makes the font the described font (family 7).
    void SetLogFont(const zuLogFont& lf);

    int GetFamily() const { return family; }
    int GetStyle() const { return style; }
    int GetWeight() const { return weight; }
    int GetSize() const { return pointSize; }
    int GetUnderline() const { return underline; }
    int GetAngle() const { return angle; }
    zuRGB GetColor() const { return color; }
    bool HasColor() const { return hasColor; }
    const zuLogFont& GetLogFont() const { return logFont; }

    // What the drawing layer is asked for: on screen at dpi pixels per inch, on a printer in
    // page units (point size x 12 / 10).
    plat::FontSpec Spec(bool printer, int dpi) const;

    // The text form: height;width;escapement;orientation;weight; eight description bytes;
    // colour; point size x 10; face name.
    std::string ToText() const;
    // Reads the text form; 1 done, 0 when the text is malformed or out of bounds (the font is
    // left as it was).
    int FromText(std::string_view text);

private:
    zuLogFont Describe() const;

    int family = 1;
    int style = 8;
    int weight = 8;
    int pointSize = 10;
    int underline = 0;
    int angle = 0;
    zuRGB color;
    bool hasColor = false;
    zuLogFont logFont;
};

// An icon from packed pixel data of depth 1, 8 or 24 (kind 0 opaque, 1 transparent). The
// data is not copied: it must outlive the icon.
class zuIcon {
public:
    zuIcon() = default;
    zuIcon(int kind, int height, int width, int depth, const unsigned char* data, std::size_t size)
        : kind(kind), height(height), width(width), depth(depth), data(data), size(size) {}

    int GetKind() const { return kind; }
    int GetHeight() const { return height; }
    int GetWidth() const { return width; }
    int GetDepth() const { return depth; }
    // The decoded image and mask, built on first use; null when the data is unusable.
    const plat::Bitmap* Bitmaps() const;

private:
    int kind = 0;
    int height = 0;
    int width = 0;
    int depth = 1;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    mutable std::optional<plat::Bitmap> built;
    mutable bool tried = false;
};
