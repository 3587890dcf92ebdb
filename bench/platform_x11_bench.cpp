// Showing surfaces on the X display: a full 1920 x 1080 frame, and one changed row of text
// shown without sending the rest. Skipped when no display can be reached.
#include <benchmark/benchmark.h>

#include "platform/backend/x11/X11Backend.h"
#include "platform/draw/Surface.h"

#include <memory>
#include <vector>

namespace {

constexpr int frameWidth = 1920, frameHeight = 1080, rowHeight = 18;

// One backend and one mapped window of frame size for every benchmark of the run.
struct Screen {
    std::unique_ptr<plat::Backend> backend;
    plat::Window window{1};
    plat::Surface surface{frameWidth, frameHeight, 0x204060};

    // What was presented reaches the server when the loop would wait.
    void show() {
        std::vector<plat::FdWait> none;
        backend->wait(0, none);
    }

    Screen() : backend(plat::makeX11Backend()) {
        if (!backend) return;
        plat::TopLevelInfo info;
        info.rect = plat::Rect::fromSize(0, 0, frameWidth, frameHeight);
        info.title = "platform_x11_bench";
        info.visible = true;
        if (!backend->createTopLevel(window, info)) backend.reset();
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < frameWidth; ++x)
                surface.setPixel(x, y, 0xFF000000u | (unsigned(x * 7 + y * 13) & 0xFFFFFFu));
    }
};

Screen& screen() {
    static Screen s;
    return s;
}

void BM_ShowFullFrame(benchmark::State& state) {
    Screen& s = screen();
    if (!s.backend) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        s.backend->present(s.window, s.surface, s.surface.bounds());
        s.show();
    }
    state.SetBytesProcessed(state.iterations() * frameWidth * frameHeight * 4);
}
BENCHMARK(BM_ShowFullFrame)->Unit(benchmark::kMillisecond);

// A changed row of text is one band of the frame; only that band travels to the server.
void BM_ShowOneRow(benchmark::State& state) {
    Screen& s = screen();
    if (!s.backend) {
        state.SkipWithError("no X display");
        return;
    }
    int row = 0;
    for (auto _ : state) {
        int y = (row++ % 60) * rowHeight;
        s.surface.fillRect(plat::Rect::fromSize(0, y, frameWidth, rowHeight), 0x30C030 + row);
        s.backend->present(s.window, s.surface, plat::Rect::fromSize(0, y, frameWidth, rowHeight));
        s.show();
    }
    state.SetBytesProcessed(state.iterations() * frameWidth * rowHeight * 4);
}
BENCHMARK(BM_ShowOneRow)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
