// The tooltip class: tools registered by control, the rest of the pointer that shows a tip,
// and the leave, click or key that hides it. It watches the mouse through a message filter, so
// the tools' own procedures stay as they are.
#include "platform/controls/ControlBase.h"
#include "platform/draw/Surface.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <map>
#include <vector>

namespace plat {

namespace {

using namespace controls;

struct TipData {
    std::vector<ToolInfo> tools;
    int delay = tooltipDefaultDelayMs;
    bool active = true;
    unsigned filter = 0;
    Window hover{};          // the tool under the pointer
    bool suppressed = false; // a click or key on the hovered tool: no tip until it is left
    Point screen{};          // the pointer, on the screen
    Window shown{};          // the tool whose tip shows
};

constexpr unsigned restTimer = 1;
// While a tip shows, it checks now and then that its tool is still there to be seen: a tool
// destroyed or hidden sends the tip no message of its own.
constexpr unsigned checkTimer = 2;
constexpr int checkMs = 200;
// The tip stands this far below the pointer, clear of the pointer's shape.
constexpr int belowPointer = 20;
constexpr int padX = 4;
constexpr int padY = 2;

std::map<std::uint32_t, TipData>& tips() {
    static std::map<std::uint32_t, TipData> all;
    return all;
}

TipData* dataOf(Window w) {
    auto it = tips().find(w.id);
    return it == tips().end() ? nullptr : &it->second;
}

void dropDeadTools(TipData& d) {
    std::erase_if(d.tools, [](const ToolInfo& t) { return !isWindow(t.tool); });
}

ToolInfo* findTool(TipData& d, Window tool) {
    for (ToolInfo& t : d.tools)
        if (t.tool == tool) return &t;
    return nullptr;
}

// The tool that holds a window: itself, or the nearest ancestor that is a tool (the parts of a
// control count as the control).
Window toolFor(TipData& d, Window w) {
    for (; w; w = parentOf(w))
        if (findTool(d, w)) return w;
    return {};
}

// Showing and hiding

Size textSize(Window tip, const std::string& text) {
    static Surface scratch(1, 1);
    Dc dc(scratch);
    dc.setFont(fontOf(tip));
    return dc.textExtent(text);
}

void hide(Window tip, TipData& d) {
    if (!d.shown) return;
    d.shown = {};
    killTimer(tip, checkTimer);
    showWindow(tip, false);
}

bool mayShow(Window tip, TipData& d) {
    if (!d.active || d.suppressed || !isShown(d.hover)) return false;
    if (templateStyle(tip) & TooltipStyle::AlwaysTip) return true;
    return activeWindow() == topLevelOf(d.hover);
}

void show(Window tip, TipData& d) {
    ToolInfo* t = findTool(d, d.hover);
    if (!t || t->text.empty() || !mayShow(tip, d)) return;
    Size s = textSize(tip, t->text);
    moveWindow(tip, Rect::fromSize(d.screen.x, d.screen.y + belowPointer, s.width + 2 * padX,
                                   s.height + 2 * padY));
    d.shown = d.hover;
    setTimer(tip, checkTimer, checkMs);
    showWindow(tip, true);
    raiseWindow(tip);
    invalidate(tip);
}

void leave(Window tip, TipData& d) {
    killTimer(tip, restTimer);
    hide(tip, d);
    d.hover = {};
    d.suppressed = false;
}

// The pointer moved over a window: a tip becomes due after a rest on a tool, and goes when
// the pointer reaches another window.
void pointerAt(Window tip, TipData& d, Window over, Point client) {
    Window tool = toolFor(d, over);
    if (!tool) return leave(tip, d);
    d.screen = clientToScreen(over, client);
    if (tool != d.hover) {
        leave(tip, d);
        d.hover = tool;
    }
    if (!d.shown && !d.suppressed) setTimer(tip, restTimer, std::max(1, d.delay));
}

void interrupted(Window tip, TipData& d) {
    killTimer(tip, restTimer);
    hide(tip, d);
    if (d.hover) d.suppressed = true;
}

// What the filter does with each message the loop is about to dispatch; it never takes one.
void watch(Window tip, const Message& m) {
    TipData* d = dataOf(tip);
    if (!d || m.window == tip) return;
    switch (m.id) {
    case Msg::MouseMove:
        return pointerAt(tip, *d, m.window, m.pt);
    case Msg::NcMouseMove:
        return leave(tip, *d);
    case Msg::ButtonDown:
    case Msg::NcButtonDown:
    case Msg::Wheel:
    case Msg::KeyDown:
    case Msg::Char:
        return interrupted(tip, *d);
    default:
        return;
    }
}

void paint(Window tip, Dc* dc) {
    TipData* d = dataOf(tip);
    if (!d || !dc) return;
    Rect r = clientRect(tip);
    dc->fillRect(r, sysColor(SysColor::InfoBackground));
    frameRect(*dc, r, sysColor(SysColor::WindowFrame));
    ToolInfo* t = findTool(*d, d->shown);
    if (!t) return;
    dc->setFont(fontOf(tip));
    dc->setBackgroundMode(BackgroundMode::Transparent);
    dc->setTextColor(sysColor(SysColor::InfoText));
    dc->textOut(padX, padY, t->text);
}

// Messages

long addOrUpdate(Window tip, TipData& d, const Message& m, bool add) {
    auto* in = static_cast<const ToolInfo*>(m.data);
    if (!in || !isWindow(in->tool) || in->tool == tip) return 0;
    ToolInfo* t = findTool(d, in->tool);
    if (!t && !add) return 0;
    if (!t) t = &d.tools.emplace_back(ToolInfo{in->tool, {}});
    t->text = in->text;
    if (d.shown == in->tool) invalidate(tip);
    return 1;
}

long delTool(Window tip, TipData& d, Window tool) {
    if (!findTool(d, tool)) return 0;
    if (d.hover == tool) leave(tip, d);
    std::erase_if(d.tools, [&](const ToolInfo& t) { return t.tool == tool; });
    return 1;
}

long tipMessage(Window tip, TipData& d, const Message& m) {
    switch (m.id) {
    case TooltipMsg::AddTool:
        return addOrUpdate(tip, d, m, true);
    case TooltipMsg::UpdateText:
        return addOrUpdate(tip, d, m, false);
    case TooltipMsg::DelTool:
        return delTool(tip, d, m.other);
    case TooltipMsg::GetText: {
        ToolInfo* t = findTool(d, m.other);
        if (!t || !m.data) return 0;
        *static_cast<std::string*>(m.data) = t->text;
        return 1;
    }
    case TooltipMsg::Activate:
        d.active = m.a != 0;
        if (!d.active) leave(tip, d);
        return 1;
    case TooltipMsg::SetDelay:
        if (m.a < 0) return 0;
        d.delay = int(m.a);
        return 1;
    case TooltipMsg::Pop:
        interrupted(tip, d);
        return 1;
    case TooltipMsg::ToolCount:
        return long(d.tools.size());
    case TooltipMsg::ShownTool:
        return long(d.shown.id);
    default:
        return defaultProc(m);
    }
}

long create(Window tip) {
    remember(tip);
    TipData& d = tips()[tip.id];
    d.filter = addMessageFilter([tip](const Message& m) {
        watch(tip, m);
        return false;
    });
    return 0;
}

long tooltipProc(const Message& m) {
    Window tip = m.window;
    long result = 0;
    if (m.id == Msg::Create) return create(tip);
    TipData* d = dataOf(tip);
    if (m.id == Msg::Destroy) {
        if (d) removeMessageFilter(d->filter);
        tips().erase(tip.id);
        forget(tip);
        return 0;
    }
    if (handleCommon(m, result)) return result;
    if (!d) return defaultProc(m);
    dropDeadTools(*d);
    switch (m.id) {
    case Msg::Paint:
        paint(tip, m.dc);
        return 0;
    case Msg::Timer:
        if (m.a == long(checkTimer)) {
            if (!isShown(d->shown)) leave(tip, *d);
            return 0;
        }
        killTimer(tip, restTimer);
        show(tip, *d);
        return 0;
    case Msg::MouseActivate:
        return MouseActivate::Eat;
    default:
        return tipMessage(tip, *d, m);
    }
}

} // namespace

int registerTooltipClass() {
    static bool done = registerClass({ControlClass::Tooltip, tooltipProc, Cursor::Arrow, -1}) == 1;
    return done ? 1 : 0;
}

int addTool(Window tooltip, Window tool, std::string_view text) {
    if (classNameOf(tooltip) != ControlClass::Tooltip) return 0;
    ToolInfo info{tool, std::string(text)};
    Message m{.window = tooltip, .id = TooltipMsg::AddTool};
    m.data = &info;
    return int(sendMessage(m));
}

int delTool(Window tooltip, Window tool) {
    if (classNameOf(tooltip) != ControlClass::Tooltip) return 0;
    Message m{.window = tooltip, .id = TooltipMsg::DelTool};
    m.other = tool;
    return int(sendMessage(m));
}

Window shownTool(Window tooltip) {
    if (classNameOf(tooltip) != ControlClass::Tooltip) return {};
    return Window{std::uint32_t(sendMessage(tooltip, TooltipMsg::ShownTool))};
}

} // namespace plat
