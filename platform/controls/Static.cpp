// The STATIC class: texts (left with word wrap, left on one line, centred, right-aligned),
// filled rectangles and frames.
#include "platform/controls/ControlBase.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <vector>

namespace plat {

namespace {

using namespace controls;

// Paints a control that shows either text or a simple shape, chosen by the kind bits of its style.
// The window procedure hands a paint message to the painter, which fills the background, draws a
// sunken edge if asked, and then goes to the text or the shape branch. Text is split at line
// breaks and wrapped anew on each paint, so no layout is stored that could go stale when the
// title, font or size changes.
bool isTextKind(std::uint32_t kind) {
    return kind == StaticStyle::Left || kind == StaticStyle::Center || kind == StaticStyle::Right ||
           kind == StaticStyle::LeftNoWordWrap;
}

bool isFrameKind(std::uint32_t kind) {
    return kind == StaticStyle::BlackFrame || kind == StaticStyle::GrayFrame ||
           kind == StaticStyle::WhiteFrame || kind == StaticStyle::EtchedFrame;
}

// Breaks one paragraph into lines that fit the width, at spaces; a word longer than the width
// stands on a line of its own (cut at the edge).
void wrapParagraph(Dc& dc, const std::string& text, int width, bool noPrefix,
                   std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        std::string tried = line.empty() ? word : line + " " + word;
        // The test for an empty line keeps a too-long first word from pushing a blank line ahead
        // of itself. If nine characters fit, "aaaa bbbb cccc" in a fixed-width font gives "aaaa
        // bbbb" and "cccc".
        if (!line.empty() && titleExtent(dc, tried, noPrefix).width > width) {
            out.push_back(line);
            line = word;
        } else {
            line = tried;
        }
        // Skips just one space. Further spaces in a row yield empty words, which keep the gap
        // inside a line but vanish at its start.
        i = end + 1;
    }
    // Runs for an empty paragraph too, so a blank line in the title keeps its height.
    out.push_back(line);
}

std::vector<std::string> textLines(Dc& dc, const std::string& title, std::uint32_t style,
                                   int width) {
    std::vector<std::string> lines;
    size_t start = 0;
    bool wrap = (style & StaticStyle::KindMask) != StaticStyle::LeftNoWordWrap;
    bool noPrefix = style & StaticStyle::NoPrefix;
    // The bound includes the end of the title, so "a\n" gives "a" and an empty line, and an empty
    // title gives one empty line.
    while (start <= title.size()) {
        size_t end = title.find('\n', start);
        if (end == std::string::npos) end = title.size();
        std::string para = title.substr(start, end - start);
        // Accepts "\r\n" line ends as well, by dropping the carriage return left before the break.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (wrap)
            wrapParagraph(dc, para, width, noPrefix, lines);
        else
            lines.push_back(para);
        start = end + 1;
    }
    return lines;
}

void paintText(Dc& dc, Window w, const ControlColors& colors, Rect r) {
    std::uint32_t style = templateStyle(w), kind = style & StaticStyle::KindMask;
    bool noPrefix = style & StaticStyle::NoPrefix;
    // Lines are not shortened to fit, so the clip is what cuts long words and a last line that is
    // only partly inside.
    dc.intersectClip(r);
    int y = r.top;
    // At least 1, so that y advances with every line even if the font reports no height.
    int lineHeight = std::max(1, dc.fontMetrics().height);
    for (const std::string& line : textLines(dc, titleOf(w), style, r.width())) {
        if (y >= r.bottom) break;
        int x = r.left, lw = titleExtent(dc, line, noPrefix).width;
        // A line wider than the rectangle gets a start left of it and loses both ends alike: width
        // 100 and text 120 start at -10.
        if (kind == StaticStyle::Center) x = r.left + (r.width() - lw) / 2;
        if (kind == StaticStyle::Right) x = r.right - lw;
        drawTitleState(dc, x, y, line, colors.text, !isEnabled(w), noPrefix);
        y += lineHeight;
    }
}

void paintShape(Dc& dc, std::uint32_t kind, Rect r) {
    switch (kind) {
    case StaticStyle::BlackRect:
        return void(dc.fillRect(r, sysColor(SysColor::WindowFrame)));
    case StaticStyle::GrayRect:
        return void(dc.fillRect(r, sysColor(SysColor::ButtonShadow)));
    case StaticStyle::WhiteRect:
        return void(dc.fillRect(r, sysColor(SysColor::ButtonHighlight)));
    case StaticStyle::BlackFrame:
        return frameRect(dc, r, sysColor(SysColor::WindowFrame));
    case StaticStyle::GrayFrame:
        return frameRect(dc, r, sysColor(SysColor::ButtonShadow));
    case StaticStyle::WhiteFrame:
        return frameRect(dc, r, sysColor(SysColor::ButtonHighlight));
    case StaticStyle::EtchedFrame:
        return drawEdge(dc, r, Edge::Etched);
    default:
        return; // a kind this class does not know shows only its background
    }
}

void paint(Window w, Dc* dc) {
    if (!dc) return;
    // The font has to be set before the text branch, which measures words with this same context.
    dc->setFont(fontOf(w));
    std::uint32_t style = templateStyle(w), kind = style & StaticStyle::KindMask;
    ControlColors colors = askColors(w, false);
    Rect r = clientRect(w);
    // Frames leave their inside alone, so that what lies within them keeps its looks.
    if (!colors.transparent && !isFrameKind(kind)) dc->fillRect(r, colors.background);
    if (style & StaticStyle::Sunken) {
        drawEdge(*dc, r, Edge::SunkenSimple);
        // Moves the contents in by one pixel on each side, so that text or a shape does not cover
        // the edge just drawn.
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    if (isTextKind(kind))
        paintText(*dc, w, colors, r);
    else
        paintShape(*dc, kind, r);
}

long staticProc(const Message& m) {
    Window w = m.window;
    long result = 0;
    switch (m.id) {
    case Msg::Create:
        remember(w);
        return 0;
    case Msg::Destroy:
        forget(w);
        return 0;
    case Msg::Paint:
        paint(w, m.dc);
        return 0;
    case Msg::Enable:
        // The text is drawn differently when disabled, so a change of state needs a repaint.
        invalidate(w);
        return 0;
    case Msg::ButtonDown:
        if (m.a == 1 && (templateStyle(w) & StaticStyle::Notify)) notifyParent(w, notifyClicked);
        return 0;
    case DlgMsg::GetDlgCode:
        return DlgCode::Static;
    default:
        // The result counts only when handleCommon reports the message as handled; otherwise the
        // default procedure answers.
        if (handleCommon(m, result)) return result;
        return defaultProc(m);
    }
}

} // namespace

int registerStaticClass() {
    // The static runs the registration on the first call only; later calls return the same
    // outcome, even a failed one.
    static bool done = registerClass({ControlClass::Static, staticProc, Cursor::Arrow, -1}) == 1;
    return done ? 1 : 0;
}

} // namespace plat
