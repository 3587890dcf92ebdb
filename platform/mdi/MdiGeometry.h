// The geometry of MDI children: frame parts, caption buttons, hit testing, dragging, and the
// cascade, tile and icon arrangements of the client area.
#pragma once
#include <vector>

#include "platform/window/Geometry.h"

namespace plat {

// The sizes of a child's frame, in pixels.
struct MdiMetrics {
    int border = 4;       // the sizing frame on each side
    int caption = 18;     // the caption bar below the top border
    int buttonWidth = 16; // a caption button
    int buttonHeight = 14;
    int iconWidth = 160; // a minimized child
    int minWidth = 112;  // the smallest a child can be sized to
    int cornerGrip = 16; // how far along an edge a corner's sizing reaches
};

// What part of a child a point is over.
enum class MdiHit {
    Nowhere,
    Client,
    Caption,
    SysMenu,
    MinButton, // minimize; on a minimized child this slot restores
    MaxButton, // maximize; on a maximized child this slot restores
    CloseButton,
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

enum class MdiShow { Normal, Minimized, Maximized };

// The client rectangle of a child of outer size w x h, in its own outer coordinates.
Rect mdiClientRect(const MdiMetrics& m, int w, int h, MdiShow show);
// The outer rectangle of a normal child whose client area is `client` (both in the parent's
// coordinates).
Rect mdiOuterForClient(const MdiMetrics& m, const Rect& client);
// The caption bar, in the child's outer coordinates.
Rect mdiCaptionRect(const MdiMetrics& m, int w);
// A caption button or the system-menu icon of a child w pixels wide; an empty rectangle for any
// other part.
Rect mdiButtonRect(const MdiMetrics& m, int w, MdiHit which);
// The same buttons where a maximized child shows them: at the right end of a menu bar of the
// given size (the system-menu icon at its left end).
Rect mdiBarButtonRect(const MdiMetrics& m, const Rect& bar, MdiHit which);
// The part of a child of outer size w x h under the point (x, y), in outer coordinates.
MdiHit mdiHitTest(const MdiMetrics& m, int w, int h, MdiShow show, Point p);
// The outer height of a minimized child.
int mdiIconHeight(const MdiMetrics& m);

// The outer rectangle of a child that fills the client area: its frame lies outside it.
Rect mdiMaximizedRect(const MdiMetrics& m, const Rect& client);
// A child's rectangle after dragging part `hit` by (dx, dy) from `start`: the caption moves
// it; an edge or corner sizes it, keeping the opposite edges still and the size at least the
// smallest a child may have.
Rect mdiDragRect(const MdiMetrics& m, MdiHit hit, const Rect& start, int dx, int dy);

// Cascade of n children, backmost first, in a client area; `icons` minimized children keep a
// row at the bottom. The windows step down and right by a caption and a border and start again
// at the top-left once half the client area is used up.
std::vector<Rect> mdiCascadeRects(const MdiMetrics& m, const Rect& client, int n, int icons);
// Tile of n children side by side: up to three in columns of the full height, more in a grid of
// ceil(sqrt(n)) columns whose later columns take the extra windows.
std::vector<Rect> mdiTileRects(const MdiMetrics& m, const Rect& client, int n, int icons);
// Places n minimized children along the bottom of the client area, left to right, further
// rows above.
std::vector<Rect> mdiIconRects(const MdiMetrics& m, const Rect& client, int n);
// The rows of icons n minimized children take in a client area w pixels wide.
int mdiIconRows(const MdiMetrics& m, int w, int n);

} // namespace plat
