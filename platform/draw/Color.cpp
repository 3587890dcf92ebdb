// The classic flat-3D palette of system colours.
#include "platform/draw/Color.h"

#include <array>

namespace plat {

namespace {

// Grey faces with white and grey edges, navy selection and captions, a grey workspace.
constexpr std::array<Color, std::size_t(SysColor::Count)> palette = {
    rgb(192, 192, 192), // ButtonFace
    rgb(128, 128, 128), // ButtonShadow
    rgb(255, 255, 255), // ButtonHighlight
    rgb(223, 223, 223), // ButtonLight
    rgb(0, 0, 0),       // ButtonDarkShadow
    rgb(0, 0, 0),       // ButtonText
    rgb(255, 255, 255), // Window
    rgb(0, 0, 0),       // WindowText
    rgb(0, 0, 0),       // WindowFrame
    rgb(0, 0, 128),     // Highlight
    rgb(255, 255, 255), // HighlightText
    rgb(128, 128, 128), // GrayText
    rgb(128, 128, 128), // AppWorkspace
    rgb(0, 128, 128),   // Desktop
    rgb(0, 0, 128),     // ActiveCaption
    rgb(128, 128, 128), // InactiveCaption
    rgb(255, 255, 255), // CaptionText
    rgb(192, 192, 192), // InactiveCaptionText
    rgb(192, 192, 192), // ActiveBorder
    rgb(192, 192, 192), // InactiveBorder
    rgb(192, 192, 192), // Menu
    rgb(0, 0, 0),       // MenuText
    rgb(192, 192, 192), // ScrollBar
    rgb(255, 255, 225), // InfoBackground
    rgb(0, 0, 0),       // InfoText
};

} // namespace

Color sysColor(SysColor which) {
    auto i = std::size_t(which);
    return i < palette.size() ? palette[i] : rgb(0, 0, 0);
}

} // namespace plat
