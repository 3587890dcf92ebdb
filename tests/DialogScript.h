// What the tests that show Zu's dialogs for real share: a headless screen, steps run whenever
// the innermost modal dialog waits for input, and the clicks and keys a user gives it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Controls.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/dialog/Dialog.h"
#include "platform/window/Loop.h"
#include "platform/window/Window.h"
#include "zu/dialog/zuDialog.h"
#include "zu/dialog/zuDialogHost.h"

namespace dlgtest {

using Steps = std::vector<std::function<void()>>;

class DialogScript : public testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<plat::HeadlessBackend>();
        hb = backend.get();
        ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
        ASSERT_EQ(plat::registerControlClasses(), 1);
    }
    // A step that never ran is a check that never ran: the test fails with it.
    void TearDown() override {
        hb->setIdleHandler({});
        zuSetDialogHost(nullptr);
        for (plat::Window w : plat::topLevelWindows())
            plat::destroyWindow(w);
        plat::processPendingEvents();
        EXPECT_EQ(next, expected) << "steps left over, or a guard step ran";
    }
    // Each time a modal loop runs dry the next step runs; with none left the loop gives up.
    // The last `guards` steps must never run: they stand where a dialog that should have closed
    // would still wait, and close it.
    void Script(Steps s, std::size_t guards = 0) {
        EXPECT_EQ(next, expected) << "steps left over, or a guard step ran, in the last script";
        steps = std::make_shared<Steps>(std::move(s));
        next = 0;
        expected = steps->size() - std::min(guards, steps->size());
        hb->setIdleHandler([this] {
            if (next >= steps->size()) return false;
            (*steps)[next++]();
            return true;
        });
    }

    static zuModalDialog* Top() { return zuModalDialog::Current(); }
    static std::string TopTitle() { return Top() ? Top()->TitleText() : std::string(); }
    static plat::Window Current() { return Top() ? Top()->Handle() : plat::Window{}; }
    static plat::Window Item(int id) { return plat::dialogItem(Current(), id); }

    void Key(unsigned code) { hb->injectKey(code); }
    void Type(const std::string& text) { hb->injectText(text); }
    void ClickAt(plat::Window w, plat::Point p) { hb->injectClick(plat::clientToScreen(w, p)); }
    void ClickOn(plat::Window control) { ClickAt(control, {3, 3}); }
    void Click(int id) { ClickOn(Item(id)); }
    // Clicks row `row` of a list of the innermost dialog.
    void ClickRow(int list, int row) {
        plat::Window w = Item(list);
        int h = int(plat::sendMessage(w, plat::ListBoxMsg::GetItemHeight));
        ClickAt(w, {4, row * h + h / 2 + 1});
    }
    // Puts the focus in the field and types text over what it held (an empty text deletes it).
    void Retype(int field, const std::string& text) {
        plat::Window w = Item(field);
        plat::focusDialogItem(Current(), w);
        plat::sendMessage(w, plat::EditMsg::SetSel, 0, -1);
        if (text.empty()) Key(plat::Key::Delete);
        Type(text);
    }
    // Clicks the field, puts the caret at its end and types text over its last `erase`
    // characters, as a user mends the end of a value.
    void RetypeEnd(int field, int erase, const std::string& text) {
        Click(field);
        Key(plat::Key::End);
        for (int k = 0; k < erase; ++k)
            Key(plat::Key::Backspace);
        Type(text);
    }
    std::vector<std::string> ListRows(int list) {
        std::vector<std::string> out;
        plat::Window w = Item(list);
        for (int i = 0; i < plat::listCount(w); ++i)
            out.push_back(plat::listText(w, i));
        return out;
    }
    // Writes the window as a user sees it to the file.
    void WritePng(plat::Window w, const std::string& file) {
        EXPECT_EQ(hb->writePng(w, file), 1) << file;
    }

    plat::HeadlessBackend* hb = nullptr;
    std::shared_ptr<Steps> steps;
    std::size_t next = 0, expected = 0;
};

} // namespace dlgtest
