// The Zu demo's windows in the test program: its loader under an editor that runs out of room,
// the engine's messages on the status bar, and that bar drawn while a dialog stands over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "AppFixture.h"
#include "EditorFixture.h"
#include "platform/draw/Surface.h"
#include "platform/window/Keys.h"
#include "platform/window/Loop.h"
#include "zu/demo/zuDemo.h"
#include "zu/dialog/zuDialog.h"

namespace {

namespace fs = std::filesystem;

// An editor that can hold only `room` lines, as one does when memory runs out.
class CrampedEditor : public zuTextEditor {
public:
    CrampedEditor(zuTextEdParent* p, int room) : zuTextEditor(p), room(room) {}
    int AddLine(const char* text) override {
        return LastLine() < room ? zuTextEditor::AddLine(text) : 0;
    }

private:
    int room;
};

TEST(ZuDemoLoad, ALineTheEditorCannotTakeEndsTheLoadAndTheTextIsNotWhole) {
    RecordingParent parent;
    const struct {
        int room;
        bool whole;
        int lines;
    } cases[] = {{10, true, 4}, {4, true, 4}, {2, false, 2}, {0, false, 0}};
    for (const auto& c : cases) {
        CrampedEditor ed(&parent, c.room);
        std::istringstream in("one\ntwo\r\nthree\nfour\n");
        zuDemoLoad r = zuDemoReadText(in, ed);
        EXPECT_EQ(r.whole, c.whole) << c.room;
        EXPECT_EQ(r.full, !c.whole) << c.room;
        EXPECT_EQ(r.lines, c.lines) << c.room;
        EXPECT_EQ(ed.LastLine(), c.lines) << c.room;
    }
    // NUL bytes end the editor's lines: the text is not the file either.
    zuTextEditor ed(&parent);
    std::istringstream nul(std::string("a\0b\nc\n", 6));
    zuDemoLoad r = zuDemoReadText(nul, ed);
    EXPECT_TRUE(r.nul);
    EXPECT_FALSE(r.whole);
}

class ZuDemoWindowTest : public testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<plat::HeadlessBackend>();
        hb = backend.get();
        ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
        app = std::make_unique<zuDemoApp>();
        std::vector<std::string> args{"zu_demo"};
        ASSERT_TRUE(app->StartLibrary(args));
        file = fs::temp_directory_path() / ("zu-demo-window-" + std::to_string(getpid()));
        std::ofstream(file) << "alpha beta\nbeta\n";
    }
    void TearDown() override {
        StopApp(app);
        fs::remove(file);
    }
    std::string Message(zuDemoWindow* w) {
        char text[200] = "?";
        w->GetString(zuDemoMessageField, text, int(sizeof text));
        return text;
    }

    plat::HeadlessBackend* hb = nullptr;
    std::unique_ptr<zuDemoApp> app;
    fs::path file;
};

TEST_F(ZuDemoWindowTest, TheEnginesMessagesShowOnTheStatusBarUntilTheNextKey) {
    zuDemoWindow* w = app->OpenFile(file.string());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Message(w), "");
    EXPECT_EQ(w->Editor().Find("gamma", 0, 1, 0), 0);
    EXPECT_EQ(Message(w), " Pattern Not Found");
    w->Editor().EditKeyIn(plat::Key::Right, 0);
    EXPECT_EQ(Message(w), "");
    EXPECT_EQ(w->Editor().FindReplace("beta", "b", 0, 1, 0, 0, 1), 1);
    EXPECT_EQ(Message(w), "Replaced 2 occurrences");
}

// The window with `id` anywhere below w, or none.
plat::Window Descendant(plat::Window w, int id) {
    for (plat::Window c : plat::childrenOf(w)) {
        if (plat::idOf(c) == id) return c;
        if (plat::Window d = Descendant(c, id)) return d;
    }
    return {};
}

void InvalidateAll(plat::Window w) {
    plat::invalidate(w);
    plat::invalidateFrame(w);
    for (plat::Window c : plat::childrenOf(w))
        InvalidateAll(c);
}

// The pixels of a child window as the frame's picture shows them, row by row.
std::vector<std::uint32_t> PixelsOf(plat::Window frame, plat::Window child) {
    plat::Surface shot = plat::screenImage(frame);
    plat::Rect f = plat::windowRect(frame);
    plat::Point at = plat::clientToScreen(child, {0, 0});
    plat::Rect c = plat::clientRect(child);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            out.push_back(shot.colorAt(at.x - f.left + x, at.y - f.top + y));
    return out;
}

// The key that opens the Find dialog empties the message field first; the field is drawn while
// the dialog is up and must keep its sunken box once the dialog has gone.
TEST_F(ZuDemoWindowTest, TheMessageFieldKeepsItsBoxAcrossTheFindDialog) {
    zuDemoWindow* w = app->OpenFile(file.string());
    ASSERT_NE(w, nullptr);
    plat::Window field = Descendant(app->Frame(), zuDemoMessageField);
    ASSERT_TRUE(field);
    bool sawDialog = false;
    hb->setIdleHandler([&] {
        if (!zuModalDialog::Current()) return false;
        sawDialog = true;
        hb->injectKey(plat::Key::Esc);
        return true;
    });
    hb->injectKey(6, plat::Mod::Control); // Ctrl+F
    plat::processPendingEvents();
    hb->setIdleHandler({});
    ASSERT_TRUE(sawDialog);
    std::vector<std::uint32_t> afterDialog = PixelsOf(app->Frame(), field);
    InvalidateAll(app->Frame());
    plat::processPendingEvents();
    EXPECT_EQ(afterDialog, PixelsOf(app->Frame(), field));
}

} // namespace
