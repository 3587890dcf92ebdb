// The device context: pens, brushes, fonts and every drawing operation, on a surface or a page.
#pragma once

#include "platform/draw/Color.h"
#include "platform/draw/Geometry.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace plat {

class Surface;
class Bitmap;
class PdfDocument;

enum class PenStyle { Solid, Dash, Dot, DashDot, Null };

// Dashed, dotted and dash-dot pens are always one pixel wide, whatever width says.
struct Pen {
    Color color = 0x000000;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

enum class BrushStyle {
    Solid,
    Null,
    Horizontal,       // level lines
    Vertical,         // upright lines
    ForwardDiagonal,  // lines rising to the right
    BackwardDiagonal, // lines falling to the right
    Cross,            // level and upright lines
    DiagonalCross     // both diagonals
};

// Hatches repeat every 8 pixels from the context's origin; their gaps show the background
// colour in opaque background mode and what lies below in transparent mode.
struct Brush {
    Color color = 0xFFFFFF;
    BrushStyle style = BrushStyle::Solid;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// Face names with a fixed meaning: the stock fixed-pitch font and the stock proportional one.
inline constexpr const char* systemFixedFace = "System Fixed";
inline constexpr const char* systemFace = "System";

// A font as asked for. The faces "Courier New" and systemFixedFace map to the installed
// monospace face, "Arial", "Helv" and systemFace to the sans face, "Times New Roman" to the
// serif face and "Wingdings" to a symbol face (or the sans face); other names go to
// fontconfig as they are, and a name it does not know falls back to the sans face.
struct FontSpec {
    std::string face = "Courier New";
    int size = 10; // points, or pixels of character height when inPixels is set
    bool inPixels = false;
    int weight = 400; // 100..900: 400 normal, 700 bold; 0 leaves it to the face
    bool italic = false;
    bool underline = false;
    double angle = 0; // degrees, counter-clockwise
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct FontMetrics {
    int ascent = 5;
    int descent = 3;
    int height = 8;       // ascent + descent
    int averageWidth = 1; // the advance of 'x'
    int maxWidth = 1;     // the widest advance of the 256 byte values
    bool fixedPitch = false;
    bool uniformWidth = false; // the byte values 1-255 all advance by the same width
    std::string family; // the installed family actually used
};

enum class FillMode { Alternate, Winding };
enum class BackgroundMode { Opaque, Transparent };
// Copy paints the colour; Xor combines it bitwise with the pixels, so doing it twice restores
// them (with white it inverts).
enum class Rop { Copy, Xor };

// Three coordinate levels: surface pixels; context pixels, whose (0, 0) is the top-left of the
// context's area (a window's client area on its top-level surface, a whole memory surface or
// a page); and logical coordinates, which every drawing call takes and which become context
// pixels as (v + translation) * mult / div. Pen widths and font sizes are not scaled.
// Shapes follow the classic raster rules: no antialiasing, lines leave out their last point,
// rectangles and ellipses leave out their right and bottom edge, a 1 x 1 rectangle is one
// pixel. Operations return 1 when done, 0 when refused (bad arguments, nothing to draw on).
// A page is drawn as vectors: there Xor draws like Copy, and invertRect and getPixel refuse.
// Level text on a surface is laid into the pixels straight from each glyph's coverage, which
// gives the pixels cairo gives, only sooner; off, every text goes through cairo (the tests
// compare the two). On from the start.
void setDirectGlyphs(bool on);

class Dc {
public:
    // A context on a whole surface (a memory surface). The surface must outlive the context.
    explicit Dc(Surface& target);
    // A context on the area of the surface (in surface pixels), drawing only within clip.
    Dc(Surface& target, const Rect& area, const Rect& clip);
    ~Dc();
    Dc(Dc&&) noexcept;
    Dc& operator=(Dc&&) noexcept;
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;

    // Size of the area in context pixels; dots per inch (96 on surfaces).
    int width() const;
    int height() const;
    int dpi() const;
    bool isPage() const;

    // Clipping, in context pixels; it only ever narrows what the area allows.
    void intersectClip(const Rect& r);
    void excludeClip(const Rect& r);
    // The smallest rectangle holding the drawable part, in context pixels.
    Rect clipBox() const;

    void setTranslation(int dx, int dy);
    Point translation() const;
    // Scaling is off when mult and div are both 1; a div of 0 or below is refused.
    int setScale(int mult, int div);
    void scale(int& mult, int& div) const;
    // A logical point in context pixels.
    Point toContext(int x, int y) const;

    void setPen(const Pen& p);
    const Pen& pen() const;
    void setBrush(const Brush& b);
    const Brush& brush() const;
    void setTextColor(Color c);
    Color textColor() const;
    void setBackgroundColor(Color c);
    Color backgroundColor() const;
    void setBackgroundMode(BackgroundMode m);
    BackgroundMode backgroundMode() const;
    void setRop(Rop r);
    Rop rop() const;

    // Selects a font; 1 when a face of the asked-for kind was found, 0 when a fallback is used.
    int setFont(const FontSpec& f);
    const FontSpec& font() const;
    const FontMetrics& fontMetrics() const;
    // Width and height (ascent + descent) of the text in the current font.
    Size textExtent(std::string_view text) const;

    // Text with its top-left at (x, y), turned by the font's angle about that point. Bytes
    // 128-255 are Windows-1252 characters. In opaque mode the extent is first filled with the
    // background colour.
    int textOut(int x, int y, std::string_view text);
    // Characters on a grid of cells cellWidth pixels wide, with the top-left of the first cell
    // at (x, y): each entry is one cell's UTF-8 character (a letter with its combining marks),
    // an empty one a cell that shows nothing (the right half of a wide character). A character
    // the font lacks shows as the replacement character. Level text only; in opaque mode the
    // cells are first filled with the background colour.
    int cellTextOut(int x, int y, std::span<const std::string> cells, int cellWidth);

    // Shapes, drawn with the pen (outline) and the brush (inside) in the current Rop.
    int line(int x1, int y1, int x2, int y2);
    int polyline(std::span<const Point> pts);
    // One line for each pair of points.
    int segments(std::span<const Point> pts);
    // Pixels in the pen colour.
    int point(int x, int y);
    int points(std::span<const Point> pts);
    // A closed polygon of the points (the last one joins the first).
    int polygon(std::span<const Point> pts, FillMode mode);
    int rectangle(const Rect& r);
    // Corners are quarter ellipses of cornerW x cornerH.
    int roundRect(const Rect& r, int cornerW, int cornerH);
    int ellipse(const Rect& r);

    // Pixel operations; a pixel outside the clip is left alone.
    int setPixel(int x, int y, Color c);
    // The colour at a logical point, or -1 outside the clip or on a page.
    long long getPixel(int x, int y) const;
    int fillRect(const Rect& r, Color c);
    int fillRect(const Rect& r, const Brush& b);
    // Inverts the pixels of the rectangle; doing it twice restores them.
    int invertRect(const Rect& r);

    // Copies w x h pixels from (sx, sy) of the source to (x, y), cut to the source's size and
    // to this context's clip. The source may be this very context, overlapping.
    int blit(int x, int y, int w, int h, const Dc& src, int sx, int sy, Rop r = Rop::Copy);
    int blit(int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop r = Rop::Copy);
    // Draws a bitmap with its top-left at (x, y); the set bits of a depth-1 bitmap take
    // monoColor, masked pixels of a transparent bitmap leave what is below.
    int drawBitmap(int x, int y, const Bitmap& bmp, Color monoColor = 0x000000);

    struct Impl;

private:
    friend class PdfDocument;
    explicit Dc(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d_;
};

} // namespace plat
