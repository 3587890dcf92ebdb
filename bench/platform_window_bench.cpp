// The window core's own costs: posting and dispatching messages, and a paint pass in a full-HD
// frame where one of 60 row windows changed, which must repaint that row and nothing else.
#include <benchmark/benchmark.h>

#include "platform/draw/Dc.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"

namespace {

using namespace plat;

// Serves the frame and its rows alike. A User message returns at once, so the posting benchmark
// times little besides the queue and the dispatch; a Paint message is filled and then still goes
// on to defaultProc.
long quietProc(const Message& m) {
    if (m.id == Msg::Paint && m.dc) m.dc->fillRect(clientRect(m.window), 0x336699);
    return m.id == Msg::User ? 0 : defaultProc(m);
}

Window makeFrame(std::vector<Window>& rows) {
    registerClass({"BenchWindow", quietProc});
    Window frame = createWindow({.className = "BenchWindow",
                                 .style = Style::Visible | Style::ClipChildren,
                                 .rect = Rect::fromSize(0, 0, 1920, 1080)});
    // Sixty rows of 18 pixels cover the frame's 1080 exactly.
    for (int i = 0; i < 60; ++i)
        rows.push_back(createWindow({.className = "BenchWindow",
                                     .rect = Rect::fromSize(0, i * 18, 1920, 18),
                                     .parent = frame}));
    // Handles what creating the windows left pending, so that it does not fall into the timed
    // loops.
    processPendingEvents();
    return frame;
}

void BM_PostAndDispatch1000(benchmark::State& state) {
    std::vector<Window> rows;
    Window frame = makeFrame(rows);
    for (auto _ : state) {
        // Rows 0 to 39 get 17 messages each and the other twenty 16.
        for (int i = 0; i < 1000; ++i)
            postMessage(rows[i % 60], Msg::User, i);
        processPendingEvents();
    }
    destroyWindow(frame);
}
BENCHMARK(BM_PostAndDispatch1000);

void BM_RepaintOneRowOf60(benchmark::State& state) {
    std::vector<Window> rows;
    Window frame = makeFrame(rows);
    int i = 0;
    for (auto _ : state) {
        // Moves on a row each round and returns to the first after the sixtieth.
        invalidate(rows[i++ % 60]);
        updateWindow(frame);
    }
    destroyWindow(frame);
}
BENCHMARK(BM_RepaintOneRowOf60);

void BM_RepaintWholeFrame(benchmark::State& state) {
    std::vector<Window> rows;
    Window frame = makeFrame(rows);
    for (auto _ : state) {
        // Invalidates all the rows before the one update.
        for (Window r : rows)
            invalidate(r);
        updateWindow(frame);
    }
    destroyWindow(frame);
}
BENCHMARK(BM_RepaintWholeFrame);

} // namespace

BENCHMARK_MAIN();
