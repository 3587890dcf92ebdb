// The font dialog, the installed font families it offers, and the font description it returns.
#pragma once

#include "platform/draw/Color.h"
#include "platform/draw/Dc.h"
#include "platform/window/Message.h"

#include <string>
#include <vector>

namespace plat {

struct FontFamily {
    std::string name;
    bool fixedPitch = false;
    friend bool operator==(const FontFamily&, const FontFamily&) = default;
};

// The installed families from fontconfig, sorted by name without duplicates; with fixedOnly
// only the fixed-pitch ones. Empty when fontconfig cannot be read.
std::vector<FontFamily> installedFontFamilies(bool fixedOnly = false);

// A complete font description, field for field what the font text form stores: the logical
// height (negative for a character height) and width, escapement and orientation in tenths of
// a degree, weight (400 normal, 700 bold), the italic, underline and strike-out flags, the
// character set, output and clip precision, quality, pitch-and-family, then the colour and the
// size in tenths of a point, and the face name. The colour is 0xRRGGBB here; the text form
// stores it packed as red | green << 8 | blue << 16.
struct FontDescription {
    int height = -17;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    int italic = 0;
    int underline = 0;
    int strikeOut = 0;
    int charSet = 0;
    int outPrecision = 0;
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    Color color = 0x000000;
    int pointSize10 = 100;
    std::string face = "Courier New";
    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// The character set that symbol faces carry.
inline constexpr int symbolCharSet = 2;

// "height;width;...;pointSize10;face". The face may itself hold ';' as it is the last field.
std::string fontDescriptionText(const FontDescription& d);
// Reads the form back; 0 (out left as it was) when a number is missing or malformed, or a
// byte field is outside 0..255.
int parseFontDescription(const std::string& text, FontDescription& out);

// The font a description asks the drawing layer for: its face, point size, weight and looks.
FontSpec fontSpecOf(const FontDescription& d);

// What the dialog offers beside the choice itself.
struct FontDialogOptions {
    std::string title = "Font";
    bool fixedOnly = false;
};

// The font dialog: family list (only fixed-pitch families with fixedOnly), size, bold, italic,
// underline, colour and a sample. Runs modally over owner; 1 with font set to the choice, 0
// when cancelled with font left as it was.
int fontDialog(Window owner, const FontDialogOptions& options, FontDescription& font);

} // namespace plat
