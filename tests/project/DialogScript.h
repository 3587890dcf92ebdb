// What the project dialog tests share: a headless screen, steps run whenever the innermost
// modal dialog waits for input, and the clicks and keys a user gives it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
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
#include "project/CppProject.h"
#include "zu/dialog/zuDialog.h"

namespace dlgtest {

// A project with an entry or two in every list, as the editor tests and pictures use it.
inline void fillSampleProject(CppProject& p) {
    p.targetFile = "demo";
    for (const char* s : {"main.cpp", "./src/a.c"})
        p.sourceFiles.append(s);
    p.includeDirs.append("./src");
    p.libraryDirs.append("/opt/lib");
    for (const char* l : {"m", "pthread"})
        p.libraryFiles.append(l);
    p.definesPool.append("-DA=1");
    p.definesPool.append("-DB");
    p.defines.append("-DB");
    p.userMakefileOptions.append("CFLAGS2 = -x");
    p.userTargets.append("extra:");
}

using Steps = std::vector<std::function<void()>>;

class DialogTest : public testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<plat::HeadlessBackend>();
        hb = backend.get();
        ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
        ASSERT_EQ(plat::registerControlClasses(), 1);
    }
    void TearDown() override {
        hb->setIdleHandler({});
        for (plat::Window w : plat::topLevelWindows())
            plat::destroyWindow(w);
        plat::processPendingEvents();
        EXPECT_EQ(next, steps ? steps->size() : 0) << "steps left over";
    }
    // Each time a modal loop runs dry the next step runs; with none left the loop gives up.
    void Script(Steps s) {
        steps = std::make_shared<Steps>(std::move(s));
        next = 0;
        hb->setIdleHandler([this] {
            if (next >= steps->size()) return false;
            (*steps)[next++]();
            return true;
        });
    }
    static zuModalDialog* Top() { return zuModalDialog::Current(); }
    static std::string TopTitle() { return Top() ? Top()->TitleText() : std::string(); }
    static plat::Window Item(int id) { return plat::dialogItem(Top()->Handle(), id); }
    void Key(unsigned code) { hb->injectKey(code); }
    void Type(const std::string& text) { hb->injectText(text); }
    void Click(int id) { hb->injectClick(plat::clientToScreen(Item(id), {3, 3})); }
    // Clicks row `row` of a list of the innermost dialog.
    void ClickRow(int list, int row) {
        plat::Window w = Item(list);
        int h = int(plat::sendMessage(w, plat::ListBoxMsg::GetItemHeight));
        hb->injectClick(plat::clientToScreen(w, {4, row * h + h / 2 + 1}));
    }
    // Puts the focus in the field and types text over what it held (an empty text deletes it).
    void Retype(int field, const std::string& text) {
        plat::Window w = Item(field);
        plat::focusDialogItem(Top()->Handle(), w);
        plat::sendMessage(w, plat::EditMsg::SetSel, 0, -1);
        if (text.empty()) Key(plat::Key::Delete);
        Type(text);
    }
    std::vector<std::string> ListRows(int list) {
        std::vector<std::string> out;
        plat::Window w = Item(list);
        for (int i = 0; i < plat::listCount(w); ++i)
            out.push_back(plat::listText(w, i));
        return out;
    }
    // Writes the innermost dialog as a user sees it into the test output folder.
    void Shot(const std::string& name) {
        std::filesystem::path out = std::filesystem::path(TAVO_TEST_OUTPUT) / "dialogs";
        std::filesystem::create_directories(out);
        ASSERT_EQ(hb->writePng(Top()->Handle(), (out / name).string()), 1) << name;
    }

    plat::HeadlessBackend* hb = nullptr;
    std::shared_ptr<Steps> steps;
    std::size_t next = 0;
};

} // namespace dlgtest
