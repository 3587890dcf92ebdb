// The colour classes of syntax colouring and the six colour schemes that give them attributes.
#pragma once

// What a character is to the colourers; each scheme gives every class an attribute byte.
enum class zuedColorClass { plain, keyword, string, comment, op, preproc };
inline constexpr int zuedColorClassCount = 6;

// Attributes that replace the class colours for whole characters.
inline constexpr char zuedBreakpointAttr = 0x64;  // black on yellow
inline constexpr char zuedCurrentLineAttr = 0x44; // black on red

struct zuedColorScheme {
    const char* name;
    char attrs[zuedColorClassCount]; // by zuedColorClass
    int red, green, blue;            // the view's background
    char Attr(zuedColorClass c) const { return attrs[static_cast<int>(c)]; }
};

inline constexpr int zuedColorSchemeCount = 6;
// The scheme with that index: "Standard", "Gray", "Dark Blue", "Midnight", "Parchment",
// "Pale Green"; an index outside 0-5 gives "Standard".
const zuedColorScheme& zuedSchemeAt(int index);
