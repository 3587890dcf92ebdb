// Colours as 0xRRGGBB values and the fixed palette of system colours.
#pragma once

#include <cstdint>

namespace plat {

// A colour packed as 0xRRGGBB; the pixel of a surface is the same value with alpha 0xFF on top.
using Color = std::uint32_t;

constexpr Color rgb(int r, int g, int b) {
    return (Color(r & 0xFF) << 16) | (Color(g & 0xFF) << 8) | Color(b & 0xFF);
}
constexpr int redOf(Color c) {
    return int((c >> 16) & 0xFF);
}
constexpr int greenOf(Color c) {
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(Color c) {
    return int(c & 0xFF);
}
// The opaque surface pixel of a colour.
constexpr std::uint32_t pixelOf(Color c) {
    return 0xFF000000u | (c & 0xFFFFFFu);
}

// The system colours the controls and frames draw with.
enum class SysColor {
    ButtonFace,
    ButtonShadow,
    ButtonHighlight,
    ButtonLight,
    ButtonDarkShadow,
    ButtonText,
    Window,
    WindowText,
    WindowFrame,
    Highlight,
    HighlightText,
    GrayText,
    AppWorkspace,
    Desktop,
    ActiveCaption,
    InactiveCaption,
    CaptionText,
    InactiveCaptionText,
    ActiveBorder,
    InactiveBorder,
    Menu,
    MenuText,
    ScrollBar,
    InfoBackground,
    InfoText,
    Count
};

// The classic flat-3D palette; every part of the layer takes its colours from here.
Color sysColor(SysColor which);

} // namespace plat
