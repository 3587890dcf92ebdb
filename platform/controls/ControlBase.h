// What the control classes share inside the library: each control's style and font, the
// messages every control answers, the colours it asks its parent for, and flat-3D drawing.
#pragma once

#include "platform/controls/Controls.h"

#include <cstdint>
#include <string_view>

namespace plat::controls {

// Reads the style from the create record (see Controls.h) and gives the control the default
// font. Called from Create; forget() from Destroy.
void remember(Window w);
void forget(Window w);
std::uint32_t templateStyle(Window w); // the template style; 0 for an unknown window
void setTemplateStyle(Window w, std::uint32_t style);
const FontSpec& fontOf(Window w);
// SetFont, GetFont, SetStyle and GetStyle; true when m was one of them (result set).
bool handleCommon(const Message& m, long& result);

// The colours the parent wants the control painted with (DlgMsg::ColorButton or ColorStatic).
ControlColors askColors(Window w, bool button);
// Sends the parent a Command notification; false when the control is gone afterwards (the
// parent may destroy it in answer), so that the caller touches nothing of it.
bool notifyParent(Window w, long code);
// Repaints the control at once, so that a press shows before the work it starts.
void redraw(Window w);

// Drawing in the classic flat-3D look.
void hline(Dc& dc, int x1, int x2, int y, Color c);
void vline(Dc& dc, int x, int y1, int y2, Color c);
enum class Edge {
    Raised,       // a button face: light and highlight top-left, dark shadow and shadow below
    Sunken,       // a field: shadow and dark shadow top-left, highlight and light below
    Pushed,       // a pressed push button: a dark frame with a shadow line inside
    Etched,       // a groove of a shadow line and a highlight line
    SunkenSimple, // one shadow line top-left, one highlight line bottom-right
};
void drawEdge(Dc& dc, const Rect& r, Edge e);
void frameRect(Dc& dc, const Rect& r, Color c);
// The dotted rectangle of the focus (every other pixel, starting at the top-left one).
void drawFocusRect(Dc& dc, const Rect& r);
// A title with its mnemonic underlined (unless noPrefix), top-left at (x, y), in one colour;
// disabled draws it embossed (a highlight copy one pixel down right, then grey text).
void drawTitle(Dc& dc, int x, int y, std::string_view title, Color c, bool noPrefix);
void drawTitleState(Dc& dc, int x, int y, std::string_view title, Color c, bool disabled,
                    bool noPrefix);
Size titleExtent(Dc& dc, std::string_view title, bool noPrefix);

} // namespace plat::controls
