// The application and its windows headless: keys and accelerators, the Window menu, the window
// bar, tiling, closing and the loops over the registry.
#include "AppFixture.h"

#include "platform/mdi/Mdi.h"
#include "platform/menu/MenuBar.h"
#include "platform/window/Clipboard.h"
#include "zu/dialog/zuModalDialogHost.h"
#include "zu/draw/zuCanvasPane.h"
#include "zu/textedit/zuTextEditor.h"
#include "zu/window/zuCommandPane.h"
#include "zu/window/zuMenuPane.h"

namespace {

// The tables are handed over as bare pointers with no row count, so each one has to finish with
// this row, whose null label marks the end.
const MenuSpec endRow = {nullptr, 0, 0, nullptr, 0, nullptr, 0};
// Both the "More" and "Other" rows of the File table point at this one table, so command 210
// exists in a menu only if its cascades were built.
const MenuSpec cascade[] = {
    {"Deep", 210, 1, nullptr, 0, nullptr, 0},
    endRow,
};
// Save's key 19 is the control character for Ctrl+S, while the label "^S" is just the text shown.
// "More" and "Other" have no command of their own and open the cascade instead.
const MenuSpec fileRows[] = {
    {"&Save", 103, 1, "^S", 19, nullptr, 0},
    {"-", zuIdSeparator, 0, nullptr, 0, nullptr, 0},
    {"More", 0, 1, nullptr, 0, cascade, 0},
    {"Other", 0, 1, nullptr, 0, cascade, 0},
    endRow,
};
// Both rows use key code 0xFFC7 and differ in the last field, the modifier mask: 0 for plain F7, 1
// for Shift. A match on the code alone could not tell 110 from 111.
const MenuSpec buildRows[] = {
    {"Make C++/Compile Java", 110, 1, "F7", 0xFFC7, nullptr, 0},
    {"Run", 111, 1, "Shift-F7", 0xFFC7, nullptr, 1},
    endRow,
};
// The third field is a set of bits: 1 means enabled and 2 means checked, so Wrap starts with 3,
// enabled and ticked. The tests clear one bit at a time through a mask.
const MenuSpec editRows[] = {
    {"Cu&t", zuIdCut, 1, nullptr, 0, nullptr, 0},
    {"&Undo", zuIdUndo, 1, "^U", 0, nullptr, 0},
    {"&Wrap", 220, 3, nullptr, 0, nullptr, 0},
    endRow,
};
// The Build pull-down has the same id, 110, as its first item. Looking up 110 must give the item,
// which the accelerator test checks by its text.
const MenuSpec bar[] = {
    {"&File", 32000, 1, nullptr, 0, fileRows, 0},
    {"&Build", 110, 1, nullptr, 0, buildRows, 0},
    {"&Edit", 32001, 1, nullptr, 0, editRows, 0},
    endRow,
};
// The buttons reuse the ids of the Edit menu's Cut and Undo, so one change to a command can be
// checked in the menu and on the tool bar together.
const CommandObject toolBar[] = {
    {CmdKind::Button, zuIdCut, 0, "Cut", nullptr, 0, 1, 0, 0, 0, 0, "Cut"},
    {CmdKind::Button, zuIdUndo, 0, "Undo", nullptr, 0, 1, 0, zuIdCut, 0, 0, "Undo"},
    {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
};

// A canvas that notes the presses and releases it gets.
struct PressCanvas : zuCanvasPane {
    // Presses and releases in the order they came, with the button number: a left click leaves
    // "down1", "up1".
    std::vector<std::string> events;
    void MouseDownAt(int, int, int b) override { events.push_back("down" + std::to_string(b)); }
    void MouseUpAt(int, int, int b) override { events.push_back("up" + std::to_string(b)); }
};

// Turns a window's position and size into a rectangle that can be compared whole. The coordinates
// are those of the MDI client area, which is why the caption test converts them from there to the
// screen.
plat::Rect rectOf(zuWindow* w) {
    int x, y, cx, cy;
    w->GetPosition(x, y, cx, cy);
    return plat::Rect::fromSize(x, y, cx, cy);
}

} // namespace

// Ctrl with a letter is already folded into the character, so Ctrl+X gives 24 with mask 0, but on
// a named key such as Home it stays as mask 4. Shift+Tab can arrive as a character 9 or as its own
// key, and both must end as 0xFF09 with mask 1. Alt on a plain letter leaves no trace in the mask.
TEST(KeyTranslation, TurnsKeyMessagesIntoLibraryCodes) {
    struct Case {
        std::uint32_t msg;
        unsigned code, mods;
        bool taken;
        unsigned wantCode;
        int wantMask;
    } cases[] = {
        {plat::Msg::Char, 24, plat::Mod::Control, true, 24, 0}, // Ctrl+X
        {plat::Msg::Char, 9, plat::Mod::Shift, true, 0xFF09, 1},
        {plat::Msg::KeyDown, plat::Key::ShiftTab, plat::Mod::Shift, true, 0xFF09, 1},
        {plat::Msg::Char, 'a', plat::Mod::Alt, true, 'a', 0},
        {plat::Msg::KeyDown, plat::Key::Home, plat::Mod::Control, true, 0xFF50, 4},
        {plat::Msg::KeyDown, plat::Key::F16, plat::Mod::Shift, true, 0xFFD0, 1},
        {plat::Msg::KeyDown, plat::Key::KeypadDelete, 0, true, 0x7F, 0},
        {plat::Msg::KeyDown, 0xFF9C, 0, true, plat::Key::End, 0},
        {plat::Msg::KeyDown, 0xFFE1, plat::Mod::Shift, false, 0, 0}, // Shift alone
        {plat::Msg::MouseMove, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        plat::Message m{.id = c.msg, .a = long(c.code), .mods = c.mods};
        unsigned code = 0;
        // No row expects -1, so a translation that reports success without setting the mask is
        // caught.
        int mask = -1;
        ASSERT_EQ(zuTranslateKey(m, code, mask), c.taken) << c.code;
        // For a message that is not taken the outputs mean nothing, and the wanted values in those
        // rows are just fillers.
        if (!c.taken) continue;
        EXPECT_EQ(code, c.wantCode) << c.code;
        EXPECT_EQ(mask, c.wantMask) << c.code;
    }
}

// A caption that is too long is first cut to what follows the last slash of either kind, and if
// that is still too long, to its last 14 characters.
TEST(WindowBarLabel, ShortensLongCaptions) {
    EXPECT_EQ(zuWindowBarLabel("short.cpp"), "short.cpp");
    EXPECT_EQ(zuWindowBarLabel("C:\\work\\projects\\tavo\\main.cpp"), "main.cpp");
    EXPECT_EQ(zuWindowBarLabel("/home/user/projects/tavo/main.cpp"), "main.cpp");
    // There is no slash here, so the 15 characters lose their first one and 14 remain.
    EXPECT_EQ(zuWindowBarLabel("abcdefghijklmno"), "bcdefghijklmno");
    // The name after the slash is itself too long, so its last 14 characters are kept and the
    // extension survives.
    EXPECT_EQ(zuWindowBarLabel("/src/averyveryverylongname.cpp"), "rylongname.cpp");
    // Nothing follows the last slash, so the label falls back to the last 14 characters of the
    // whole path rather than being empty.
    EXPECT_EQ(zuWindowBarLabel("/home/user/some/dir/"), "user/some/dir/");
    EXPECT_EQ(zuWindowBarLabel(nullptr), "");
}

// Zero means no tiling and must stay zero. Any other value keeps its sign, which picks the
// direction of the split, while its size is brought into 10 to 90: 1 becomes 10, -95 becomes -90.
TEST(TilePercent, IsClamped) {
    int cases[][2] = {{0, 0},     {5, 10},   {1, 10},   {10, 10},   {50, 50},  {95, 90},
                      {-95, -90}, {-5, -10}, {-1, -10}, {-40, -40}, {1000, 90}};
    for (auto& c : cases)
        EXPECT_EQ(zuClampTilePercent(c[0]), c[1]) << c[0];
}

// The library's own tables (Find, Replace?, the key sets' help) show as dialogs of the frame.
TEST_F(AppTest, TheAppShowsTheLibrarysTablesAsRealDialogs) {
    // The cast gives null for a host of another type, so this checks which host the started
    // application has installed.
    EXPECT_NE(dynamic_cast<zuModalDialogHost*>(&zuTheDialogHost()), nullptr);
}

TEST_F(AppTest, ItemTextAndAcceleratorFiresOnlyWhileSensitive) {
    RecordingWindow* w = Open("a.cpp");
    w->AddPane(new zuMenuPane(bar));
    const plat::MenuItem* item = w->MenuBar().find(110);
    ASSERT_NE(item, nullptr);
    // The menu text is the label, two spaces, a tab and the accelerator's text. The slash in the
    // label stays an ordinary character and does not split the item into a submenu.
    EXPECT_EQ(item->text, "Make C++/Compile Java  \tF7");

    hb->injectKey(0xFFC7);
    hb->injectKey(0xFFC7, plat::Mod::Shift);
    // Injected input waits in a queue, so nothing has reached the window before this call.
    app->ProcessPendingEvents();
    ASSERT_EQ(w->commands.size(), 2u);
    EXPECT_EQ(w->commands[0].id, 110);
    EXPECT_EQ(w->commands[0].kind, zuKindMenu);
    EXPECT_EQ(w->commands[1].id, 111);
    // A key used up as an accelerator must not also arrive as a key press, or one F7 would act
    // twice.
    EXPECT_TRUE(w->keys.empty());

    // The arguments are the id, the new value and a mask: value 0 under mask 1 clears the enabled
    // bit and leaves the checked bit alone.
    w->SetValue(110, 0, 1); // greyed: F7 is an ordinary key now
    EXPECT_FALSE(w->MenuBar().isEnabled(110));
    hb->injectKey(0xFFC7);
    app->ProcessPendingEvents();
    EXPECT_EQ(w->commands.size(), 2u);
    ASSERT_EQ(w->keys.size(), 1u);
    EXPECT_EQ(w->keys[0], std::make_pair(0xFFC7u, 0));
}

TEST_F(AppTest, KeysReachTheWindowTranslated) {
    RecordingWindow* w = Open("a.cpp");
    hb->injectKey(24, plat::Mod::Control);
    hb->injectKey(9, plat::Mod::Shift);
    hb->injectKey('q');
    app->ProcessPendingEvents();
    // The same translation as in the key table above, but through the real message path: Ctrl+X
    // and Shift+Tab change form, and the plain letter passes unchanged with mask 0.
    std::vector<std::pair<unsigned, int>> want{{24u, 0}, {0xFF09u, 1}, {unsigned('q'), 0}};
    EXPECT_EQ(w->keys, want);
}

TEST_F(AppTest, WindowMenuIsFoundByItsOwnIndexPastCascades) {
    RecordingWindow* w = Open("a.cpp");
    w->AddPane(new zuMenuPane(bar));
    ASSERT_EQ(w->WindowMenuIndex(), 3); // File, Build, Edit, then Window: cascades do not count
    EXPECT_EQ(w->MenuBar().at(3)->text, "&Window");
    EXPECT_EQ(w->MenuBar().count(), 4);
    RecordingWindow* w2 = Open("b.cpp");
    w2->AddPane(new zuMenuPane(bar));
    // The window opened last is the active one, so w has to be raised before the frame can be
    // expected to show its bar.
    w->Raise();
    app->ProcessPendingEvents();
    // The frame shows the active window's bar with the window list in "&Window".
    plat::Menu* shown = plat::menuBarOf(app->Frame());
    // The frame shows the window's own bar object and not a copy, so later changes to the window's
    // menu are seen in the frame at once.
    ASSERT_EQ(shown, &w->MenuBar());
    plat::Menu* windowMenu = shown->subMenuAt(3);
    ASSERT_NE(windowMenu, nullptr);
    EXPECT_NE(windowMenu->find(32200), nullptr);
    // The window list must go into the pull-down at WindowMenuIndex. If cascades were counted in
    // that index, the list would land in the wrong menu.
    EXPECT_EQ(shown->subMenuAt(0)->find(32200), nullptr);
    EXPECT_NE(shown->subMenuAt(0)->find(210), nullptr); // the cascades were built
}

TEST_F(AppTest, CascadesNeverCrowdOutTheWindowMenu) {
    // Nineteen pull-downs with a cascade each: with "&Window" the twenty slots are taken, so
    // the cascades are left out and "&Window" stays.
    std::vector<MenuSpec> rows(19, {"P", 0, 1, nullptr, 0, fileRows, 0});
    // The end row is added before data() is taken, because growing the vector may move its rows
    // and leave an earlier pointer dangling.
    rows.push_back(endRow);
    RecordingWindow* w = Open("a.cpp");
    w->AddPane(new zuMenuPane(rows.data()));
    ASSERT_EQ(w->MenuBar().count(), 20);
    EXPECT_EQ(w->WindowMenuIndex(), 19);
    EXPECT_EQ(w->MenuBar().at(19)->text, "&Window");
    // 210 is found only in the cascades, and 103 is a direct row of the same table. Together the
    // two checks show that the cascades were dropped while the pull-downs kept their plain items.
    EXPECT_EQ(w->MenuBar().find(210), nullptr);
    EXPECT_NE(w->MenuBar().find(103), nullptr);
}

TEST_F(AppTest, NoWindowMenuInSingleWindowMode) {
    // The fixture has already started the application in its usual mode, so it has to be stopped
    // before it can be started in another one.
    Stop();
    Start(true, false);
    RecordingWindow* w = Open("only.cpp");
    w->AddPane(new zuMenuPane(bar));
    // With no "&Window" pull-down there is no index to report, and -1 cannot be mistaken for a
    // menu position. The bar then has just the three pull-downs of the table.
    EXPECT_EQ(w->WindowMenuIndex(), -1);
    EXPECT_EQ(w->MenuBar().count(), 3);
    for (int i = 0; i < w->MenuBar().count(); ++i)
        EXPECT_EQ(w->MenuBar().subMenuAt(i)->find(32200), nullptr);
}

TEST_F(AppTest, SingleWindowModeMakesOneChildAndLetsTheOthersGoCleanly) {
    Stop();
    Start(true, false);
    RecordingWindow* only = Open("only");
    ASSERT_TRUE(only->Created());
    EXPECT_EQ(plat::mdiShowState(only->Handle()), plat::MdiShow::Maximized);
    // The one child already exists, so this window gets no platform window and Created() is false.
    // The object itself is still valid and can be registered and closed like the others.
    auto* extra = new zuCmdWindow("extra");
    EXPECT_FALSE(extra->Created());
    app->RegisterPlainWindow(extra);
    EXPECT_TRUE(app->CloseWindow(extra));
    std::vector<zuWindow*> all = zuWindow::AllWindows();
    // The search compares pointers and never looks into the closed window, so it holds whether or
    // not that object still exists.
    EXPECT_EQ(std::ranges::find(all, extra), all.end());
    EXPECT_EQ(all.size(), 1u);
    EXPECT_TRUE(plat::isWindow(only->Handle()));
    // Closing the extra window must not count as closing the last one: a quit posted here would
    // end the program while its single window is still open.
    EXPECT_FALSE(plat::quitPending());
}

TEST_F(AppTest, PopupMenuItemsFollowTheirTable) {
    RecordingWindow* w = Open("a.cpp");
    zuPopupMenu popup(editRows, w);
    EXPECT_TRUE(popup.IsChecked(220));
    EXPECT_TRUE(popup.Menu().isChecked(220));
    // Mask 2 limits the change to the tick, so Wrap goes from 3 to 1 and stays enabled.
    EXPECT_TRUE(popup.SetItem(220, 0, 2));
    EXPECT_FALSE(popup.Menu().isChecked(220));
    EXPECT_TRUE(popup.SetLabel(zuIdUndo, "Undo Typing"));
    // Only the label is replaced. The accelerator text from the table is put behind the new label
    // again, so callers pass the label without it.
    EXPECT_EQ(popup.Menu().find(zuIdUndo)->text, "Undo Typing  \t^U");
    // An id that is not in the table is reported as false.
    EXPECT_FALSE(popup.SetItem(999, 1, 1));
}

TEST_F(AppTest, EngineEnablingAndUndoLabelReachMenuAndToolBar) {
    RecordingWindow* w = Open("a.cpp");
    w->AddPane(new zuMenuPane(bar));
    auto* tools = new zuCommandPane(toolBar);
    w->AddPane(tools);
    // The editor is given the window at construction and reports its undo state to it. As a local
    // it is destroyed before the fixture's teardown, while the window is still there.
    zuTextEditor ed(w);
    ed.ResetBuffer();
    ed.AddLine("one");
    ed.AddLine("two");
    ed.DisplayFromLine(1, 1);
    ed.DeleteLines(1, 1);
    ASSERT_TRUE(ed.HasUndo());
    // The label is taken from the editor instead of being spelled out, so the test checks that
    // menu and button agree with it and not how it is worded.
    std::string label = ed.UndoLabel();
    EXPECT_TRUE(w->MenuBar().isEnabled(zuIdUndo));
    EXPECT_EQ(w->MenuBar().find(zuIdUndo)->text, label + "  \t^U");
    EXPECT_EQ(tools->Item(zuIdUndo)->text, label);

    // One call has to reach the menu item, the tool bar button and the value the window reports,
    // or the three could disagree about whether Cut is available.
    w->SetCommandSensitive(zuIdCut, false);
    EXPECT_FALSE(w->MenuBar().isEnabled(zuIdCut));
    EXPECT_FALSE(tools->Item(zuIdCut)->sensitive);
    EXPECT_EQ(w->GetValue(zuIdCut), 0);
}

TEST_F(AppTest, TilingPlacesBandsByPercentage) {
    RecordingWindow* a = Open("a");
    RecordingWindow* b = Open("b");
    // The bands are percentages of the client area of the MDI window, not of the frame, so the
    // expected rectangles are worked out from this size.
    plat::Rect c = plat::clientRect(app->MdiClient());
    int W = c.width(), H = c.height();
    // 5 is raised to 10. A positive percentage stacks the bands, and the second argument is the
    // window for the first, here the top one.
    a->SetTile(5, a);
    EXPECT_EQ(zuWindow::TilePercent(), 10);
    EXPECT_EQ(rectOf(a), plat::Rect::fromSize(0, 0, W, 10 * H / 100));
    // The second band starts one pixel past the first and gives that pixel up in height. With a
    // client height of 500, the first takes 0 to 50 and the second starts at 51 with height 449,
    // ending at 500.
    EXPECT_EQ(rectOf(b), plat::Rect::fromSize(0, 10 * H / 100 + 1, W, 90 * H / 100 - 1));
    // A negative percentage puts the bands side by side, and -95 is limited to -90. Now b is in
    // the first band, so the windows change places.
    a->SetTile(-95, b);
    EXPECT_EQ(zuWindow::TilePercent(), -90);
    EXPECT_EQ(rectOf(b), plat::Rect::fromSize(0, 0, 90 * W / 100, H));
    EXPECT_EQ(rectOf(a), plat::Rect::fromSize(90 * W / 100 + 1, 0, 10 * W / 100 - 1, H));
    // A new window goes to the second band; ending the tiling leaves windows where they are.
    RecordingWindow* n = Open("n");
    EXPECT_EQ(rectOf(n), rectOf(a));
    // Zero ends the tiling: the percentage and the first band are cleared, but no window is moved.
    a->SetTile(0, nullptr);
    EXPECT_EQ(zuWindow::TilePercent(), 0);
    EXPECT_TRUE(zuWindow::FirstBand().empty());
    EXPECT_EQ(rectOf(b), plat::Rect::fromSize(0, 0, 90 * W / 100, H));
}

TEST_F(AppTest, WindowBarLabelsAndMoreWithNineWindows) {
    Stop();
    Start(false, true);
    std::vector<RecordingWindow*> ws;
    for (int i = 0; i < 3; ++i)
        ws.push_back(Open(("/long/path/to/file" + std::to_string(i) + ".cpp").c_str()));
    // The oldest window's bar is checked on purpose: a bar has to follow windows opened after its
    // own.
    zuWindowBar* bar3 = ws[0]->WindowBarPane();
    ASSERT_NE(bar3, nullptr);
    // Newest first: the third window opened is on the first button.
    EXPECT_EQ(bar3->ButtonLabel(0), "file2.cpp");
    EXPECT_EQ(bar3->ButtonLabel(2), "file0.cpp");
    EXPECT_TRUE(bar3->ButtonShown(2));
    EXPECT_FALSE(bar3->ButtonShown(3));
    EXPECT_FALSE(bar3->MoreShown());
    // Six more windows make nine, one more than the eight buttons, so the ninth can be reached
    // only through More.
    for (int i = 3; i < 9; ++i)
        ws.push_back(Open(("w" + std::to_string(i)).c_str()));
    zuWindowBar* bar9 = ws.back()->WindowBarPane();
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(bar9->ButtonShown(i)) << i;
    EXPECT_TRUE(bar9->MoreShown());
    EXPECT_EQ(bar9->ButtonLabel(0), "w8");
    // A window-bar button raises the window at that position.
    ws.back()->DispatchCommand(zuIdSelectWindow1 + 8 - 1, 0, 0);
    EXPECT_EQ(plat::mdiActiveChild(app->MdiClient()), ws[1]->Handle());
}

TEST_F(AppTest, ClosingANonActiveWindowLeavesTheActiveOne) {
    RecordingWindow* a = Open("a");
    RecordingWindow* b = Open("b");
    // The handles are saved first, because they are needed to ask about the platform windows after
    // the close.
    plat::Window ah = a->Handle(), bh = b->Handle();
    ASSERT_EQ(plat::mdiActiveChild(app->MdiClient()), bh);
    EXPECT_TRUE(app->CloseWindow(a));
    EXPECT_FALSE(plat::isWindow(ah));
    EXPECT_TRUE(plat::isWindow(bh));
    EXPECT_EQ(plat::mdiActiveChild(app->MdiClient()), bh);
    // Closing again changes nothing: the window is on the closed list once.
    EXPECT_TRUE(app->CloseWindow(a));
    plat::sendMessage(ah, plat::Msg::Close);
    // The count is of windows closed but not yet deleted. The object is still there, which is why
    // it can be passed to CloseWindow a second time; listing it twice would lead to deleting it
    // twice.
    EXPECT_EQ(app->ClosedCount(), 1);
    EXPECT_FALSE(app->IsRegistered(a));
    EXPECT_FALSE(plat::quitPending());
}

TEST_F(AppTest, OnlyTheClickThatActivatesAWindowIsDropped) {
    RecordingWindow* a = Open("a");
    RecordingWindow* b = Open("b");
    auto* ca = new PressCanvas;
    auto* cb = new PressCanvas;
    a->AddPane(ca);
    b->AddPane(cb);
    a->SetTile(50, a); // side by side, so both canvases can be clicked
    app->ProcessPendingEvents();
    // Clicks at a point inside the canvas, converted to screen coordinates, and runs the queue so
    // that press and release have both been handled on return.
    auto click = [&](PressCanvas* c, int button = 1) {
        hb->injectClick(plat::clientToScreen(c->CanvasWindow(), {20, 10}), button);
        app->ProcessPendingEvents();
    };
    ASSERT_EQ(plat::mdiActiveChild(app->MdiClient()), b->Handle());
    click(ca); // brings a forward, reaches nothing else
    EXPECT_EQ(plat::mdiActiveChild(app->MdiClient()), a->Handle());
    EXPECT_TRUE(ca->events.empty());
    click(ca);
    EXPECT_EQ(ca->events, (std::vector<std::string>{"down1", "up1"}));
    // A window brought forward by the keyboard takes its first click.
    b->Raise();
    // Raising b and then a makes a active again without any click, so there is no activating click
    // left to drop.
    a->Raise();
    app->ProcessPendingEvents();
    ca->events.clear();
    click(ca);
    EXPECT_EQ(ca->events, (std::vector<std::string>{"down1", "up1"}));
    // The right button is never dropped.
    click(cb, 3);
    EXPECT_EQ(plat::mdiActiveChild(app->MdiClient()), b->Handle());
    EXPECT_EQ(cb->events, (std::vector<std::string>{"down3", "up3"}));
}

TEST_F(AppTest, ACaptionClickActivatesWithoutEatingTheNextClientClick) {
    RecordingWindow* a = Open("a");
    RecordingWindow* b = Open("b");
    auto* ca = new PressCanvas;
    a->AddPane(ca);
    b->AddPane(new PressCanvas);
    a->SetTile(50, a);
    app->ProcessPendingEvents();
    plat::Rect r = rectOf(a);
    // Halfway across and 4 pixels below the top edge is in the caption, so the click lands on the
    // window's frame and not on its canvas.
    plat::Point caption =
        plat::clientToScreen(app->MdiClient(), {r.left + r.width() / 2, r.top + 4});
    hb->injectClick(caption);
    app->ProcessPendingEvents();
    ASSERT_EQ(plat::mdiActiveChild(app->MdiClient()), a->Handle());
    // Were the mark for a click to drop still set after a caption click, the next click in the
    // canvas would be lost though the window is already active.
    EXPECT_FALSE(a->ActivationClickPending());
    hb->injectClick(plat::clientToScreen(ca->CanvasWindow(), {20, 10}));
    app->ProcessPendingEvents();
    EXPECT_EQ(ca->events, (std::vector<std::string>{"down1", "up1"}));
}

TEST_F(AppTest, AWindowThatClosesItselfLivesUntilTheLoopEnds) {
    struct SelfCloser : RecordingWindow {
        using RecordingWindow::RecordingWindow;
        bool* deleted = nullptr;
        // Writes through the pointer without a check, so `deleted` must be set before the window
        // can be destroyed, and the flag must outlive it.
        ~SelfCloser() override { *deleted = true; }
        int DispatchCommand(int id, int value, int kind) override {
            // The close happens in the middle of this window's own dispatch. The base call that
            // follows records the command in this object, so deleting it inside CloseWindow would
            // be a use after free.
            if (id == 600) CurrentApp()->CloseWindow(this);
            return RecordingWindow::DispatchCommand(id, value, kind); // still touches itself
        }
    };
    bool deleted = false;
    // A second window keeps the application open, since closing the last one would post a quit by
    // itself.
    Open("other");
    auto* w = new SelfCloser("self");
    w->deleted = &deleted;
    app->RegisterWindow(w, "self", 0, 0, nullptr);
    plat::postMessage(w->Handle(), plat::Msg::Command, 601); // queued before the close
    w->MenuCommand(600);
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(app->IsClosed(w));
    app->ProcessPendingEvents(); // the queued command has no window to go to any more
    // Only 600 was recorded; 601 was queued first but is handled after the close. Reading w here
    // relies on closed windows being kept while pending events are processed.
    ASSERT_EQ(w->commands.size(), 1u);
    EXPECT_EQ(w->commands[0].id, 600);
    // Gives MessageLoop a reason to return; the closed windows are deleted by the time it does.
    plat::postQuit(0);
    app->MessageLoop();
    EXPECT_TRUE(deleted);
}

// A size of 0 by 0 asks for the default: the frame's width less 50 and height less 200, each at
// least 50. An 800 by 600 frame gives 750 by 400, and a frame 90 wide gives 50.
TEST_F(AppTest, WindowsWithoutASizeFollowTheFrame) {
    plat::Rect f = plat::windowRect(app->Frame());
    EXPECT_EQ(app->DefaultWindowWidth(), std::max(50, f.width() - 50));
    EXPECT_EQ(app->DefaultWindowHeight(), std::max(50, f.height() - 200));
    auto* w = new zuCmdWindow("sized by the frame");
    app->RegisterWindow(w, "sized by the frame", 0, 0, nullptr);
    EXPECT_EQ(w->Width(), app->DefaultWindowWidth());
    EXPECT_EQ(w->Height(), app->DefaultWindowHeight());
}

TEST_F(AppTest, PopupMenuShowAtSendsTheChoiceToItsOwner) {
    RecordingWindow* w = Open("a.cpp");
    zuPopupMenu popup(editRows, w);
    // ShowAt does not return until the menu is done, so the key has to be waiting in the queue
    // before the call.
    hb->injectKey('t'); // "Cu&t"
    EXPECT_EQ(popup.ShowAt(10, 20), zuIdCut);
    ASSERT_EQ(w->commands.size(), 1u);
    EXPECT_EQ(w->commands[0].id, zuIdCut);
    EXPECT_EQ(w->commands[0].kind, zuKindMenu);
    // A greyed item cannot be chosen; with nothing chosen the owner hears nothing.
    popup.SetItem(zuIdCut, 0, 1);
    hb->injectKey('t');
    EXPECT_EQ(popup.ShowAt(10, 20), 0);
    EXPECT_EQ(w->commands.size(), 1u);
    // A popup without an owner is allowed. With nothing chosen it returns 0 as well.
    zuPopupMenu orphan(editRows, nullptr);
    EXPECT_EQ(orphan.ShowAt(0, 0), 0);
}

TEST_F(AppTest, LastWindowPostsQuitWhichPendingEventsKeep) {
    RecordingWindow* a = Open("a");
    hb->injectClose(app->Frame()); // the frame's close box is Exit
    app->ProcessPendingEvents();
    EXPECT_FALSE(app->IsRegistered(a));
    EXPECT_TRUE(plat::quitPending());
    // Running the pending events again must leave the quit in place, or the MessageLoop that
    // follows would have nothing to end it.
    app->ProcessPendingEvents();
    EXPECT_TRUE(plat::quitPending());
    EXPECT_EQ(app->MessageLoop(), 0);
    app.reset();
}

TEST_F(AppTest, ExitStopsWhenACloseIsRefused) {
    struct RefusingApp : zuApp {
        RefusingApp() : zuApp("Refuse") {}
        zuWindow* keep = nullptr;
        std::vector<std::string> dropped;
        // Refuses for the window in `keep` before the base class is reached, so that window is
        // left untouched; the others close as usual.
        bool CloseWindow(zuWindow* w) override { return w != keep && zuApp::CloseWindow(w); }
        void OpenDroppedFile(const char* path) override { dropped.push_back(path); }
    };
    Stop();
    auto backend = std::make_unique<plat::HeadlessBackend>();
    // The raw pointer is taken before the move, which leaves `backend` empty. The backend also has
    // to be installed before StartLibrary creates any windows.
    hb = backend.get();
    ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
    auto* refusing = new RefusingApp();
    app.reset(refusing);
    std::vector<std::string> args{"prog"};
    ASSERT_TRUE(app->StartLibrary(args));
    RecordingWindow* a = Open("a");
    RecordingWindow* b = Open("b");
    refusing->keep = a;
    app->Exit();
    EXPECT_FALSE(app->IsRegistered(b));
    EXPECT_TRUE(app->IsRegistered(a));
    EXPECT_TRUE(plat::isWindow(a->Handle()));
    // A refused exit must take back the closing state, or the application would go on behaving as
    // if it were on its way out.
    EXPECT_FALSE(app->Closing());
    EXPECT_FALSE(plat::quitPending());
    // The frame's close box is refused the same way, and the frame still takes dropped files.
    hb->injectClose(app->Frame());
    app->ProcessPendingEvents();
    EXPECT_TRUE(app->IsRegistered(a));
    EXPECT_TRUE(plat::acceptsFileDrops(app->Frame()));
    hb->injectDrop({50, 50}, {"/tmp/x.c", "/tmp/y.c"});
    app->ProcessPendingEvents();
    // Dropping several files at once gives one OpenDroppedFile call for each path, in the order
    // they were dropped.
    EXPECT_EQ(refusing->dropped, (std::vector<std::string>{"/tmp/x.c", "/tmp/y.c"}));
    // Lets the window close normally from here on, since the refusal would otherwise still hold
    // after the test body.
    refusing->keep = nullptr;
}

TEST_F(AppTest, SendCommandToAllSurvivesWindowsClosingOthers) {
    struct Closer : RecordingWindow {
        using RecordingWindow::RecordingWindow;
        zuWindow* victim = nullptr;
        int DispatchCommand(int id, int value, int kind) override {
            if (victim) CurrentApp()->CloseWindow(victim);
            return RecordingWindow::DispatchCommand(id, value, kind);
        }
    };
    RecordingWindow* older = Open("older");
    auto* closer = new Closer("closer");
    app->RegisterWindow(closer, "closer", 0, 0, nullptr);
    // Set once both windows are registered. The newer window hears the command first and closes
    // the older before its turn, so the loop must not go on to a window that has left the
    // registry.
    closer->victim = older;
    app->SendCommandToAll(500, 1, 4);
    ASSERT_EQ(closer->commands.size(), 1u);
    EXPECT_EQ(closer->commands[0].id, 500);
    // The closed window can still be read because its deletion is put off; its empty list shows
    // that it was skipped.
    EXPECT_TRUE(older->commands.empty());
}

TEST_F(AppTest, FrameCommandsReachTheApplicationAndTheActiveWindow) {
    struct CommandApp : zuApp {
        CommandApp() : zuApp("Commands") {}
        std::vector<std::pair<zuWindow*, int>> heard;
        int AppCommand(zuWindow* w, int id, int value, int kind) override {
            // Notes the command and then passes it on, so the library's normal handling still
            // takes place.
            heard.emplace_back(w, id);
            return zuApp::AppCommand(w, id, value, kind);
        }
    };
    Stop();
    auto backend = std::make_unique<plat::HeadlessBackend>();
    hb = backend.get();
    ASSERT_EQ(plat::installBackend(std::move(backend)), 1);
    auto* commandApp = new CommandApp();
    app.reset(commandApp);
    std::vector<std::string> args{"prog"};
    ASSERT_TRUE(app->StartLibrary(args));
    RecordingWindow* older = Open("older");
    RecordingWindow* active = Open("active");
    // The casts give the braced list a single type, which the loop needs in order to deduce it.
    for (int id : {int(zuIdFrameNew), int(zuIdFrameOpen), int(zuIdCut), 32300})
        plat::sendMessage(app->Frame(), plat::Msg::Command, id);
    using Heard = std::vector<std::pair<zuWindow*, int>>;
    // The frame menu's own ids become New and Open; Cut goes to the active window, which
    // passes it on as its own; ids above the library's range stay with the frame.
    EXPECT_EQ(commandApp->heard,
              (Heard{{nullptr, zuIdNew}, {nullptr, zuIdOpen}, {active, zuIdCut}}));
    ASSERT_EQ(active->commands.size(), 1u);
    EXPECT_EQ(active->commands[0].kind, zuKindMenu);
    EXPECT_TRUE(older->commands.empty());
}

TEST_F(AppTest, SettingsAndNoticesReachEveryWindowButTheSender) {
    struct Listener : RecordingWindow {
        using RecordingWindow::RecordingWindow;
        std::vector<zuWindow*> senders;
        void PreferencesChanged(zuWindow* sender, int, int) override { senders.push_back(sender); }
    };
    auto* a = new Listener("a");
    app->RegisterWindow(a, "a", 0, 0, nullptr);
    auto* b = new Listener("b");
    app->RegisterWindow(b, "b", 0, 0, nullptr);
    auto* pa = new zuCommandPane(toolBar);
    auto* pb = new zuCommandPane(toolBar);
    a->AddPane(pa);
    b->AddPane(pb);
    app->NotifyOthers(a, 1, 2);
    EXPECT_TRUE(a->senders.empty());
    // The receiver is told who sent the notice, and the sender gets none itself, so a window that
    // announces its own change does not react to it.
    EXPECT_EQ(b->senders, std::vector<zuWindow*>{a});
    // Clears the enabled bit in both windows, again through mask 1. Unlike NotifyOthers, this
    // leaves no window out.
    app->SetValueInAll(zuIdCut, 0, 1);
    app->SetStringInAll(zuIdUndo, "Undo Typing");
    for (zuCommandPane* p : {pa, pb}) {
        EXPECT_FALSE(p->Item(zuIdCut)->sensitive);
        EXPECT_EQ(p->Item(zuIdUndo)->text, "Undo Typing");
    }
}

TEST_F(AppTest, WorkTimerReachesEveryWindow) {
    RecordingWindow* a = Open("a");
    RecordingWindow* b = Open("b");
    ASSERT_TRUE(app->SetWorkTimer(10));
    // The test moves the backend's clock itself, so one period of 10 passes without any real
    // waiting.
    hb->advanceClock(10);
    app->ProcessPendingEvents();
    EXPECT_EQ(a->workSlices, 1);
    EXPECT_EQ(b->workSlices, 1);
    // An interval of 0 stops the timer and still reports success. The 50 that follow would be five
    // periods, yet the count stays at 1.
    EXPECT_TRUE(app->SetWorkTimer(0));
    hb->advanceClock(50);
    app->ProcessPendingEvents();
    EXPECT_EQ(a->workSlices, 1);
}
