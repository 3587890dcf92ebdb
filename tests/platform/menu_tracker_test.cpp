// Keyboard and pointer movement through open menu bars, pull-downs, cascades and pop-ups.
#include <gtest/gtest.h>

#include <memory>

#include "platform/menu/MenuTracker.h"

namespace {

using plat::Menu;
using plat::MenuKeyResult;
using plat::MenuTracker;
namespace K = plat::MenuKeys;

// &File: &New 100, &Open 101, -, &Recent > {&1 a 200, &2 b 201}, greyed &Save 103, E&xit 108
// &Edit: Cu&t 110, &Copy 111, &Clear 112   (two items share 'c')
// &Help: &About 120
std::unique_ptr<Menu> bar() {
    // The rows of File that the tests use by number: New 0, Open 1, the separator 2, Recent 3,
    // Save 4 and Exit 5.
    auto b = std::make_unique<Menu>();
    auto file = std::make_unique<Menu>();
    file->appendItem("&New", 100);
    file->appendItem("&Open", 101);
    file->appendSeparator();
    auto recent = std::make_unique<Menu>();
    recent->appendItem("&1 a", 200);
    recent->appendItem("&2 b", 201);
    file->appendSubMenu("&Recent", std::move(recent));
    file->appendItem("&Save", 103, plat::MenuFlag::Grayed);
    file->appendItem("E&xit", 108);
    b->appendSubMenu("&File", std::move(file));
    auto edit = std::make_unique<Menu>();
    edit->appendItem("Cu&t", 110);
    edit->appendItem("&Copy", 111);
    edit->appendItem("&Clear", 112);
    b->appendSubMenu("&Edit", std::move(edit));
    auto help = std::make_unique<Menu>();
    help->appendItem("&About", 120);
    b->appendSubMenu("&Help", std::move(help));
    return b;
}

TEST(MenuTracker, AltLetterOpensAndTheLetterChooses) {
    auto b = bar();
    MenuTracker t;
    // No bar item has this letter, so the call returns 0 and tracking does not begin.
    EXPECT_EQ(t.startBarMnemonic(b.get(), 'Q'), 0);
    EXPECT_FALSE(t.active());
    ASSERT_EQ(t.startBarMnemonic(b.get(), 'F'), 1);
    // The bar is level 0 and the open pull-down level 1, which makes a depth of 2.
    EXPECT_EQ(t.depth(), 2);
    EXPECT_EQ(t.litAt(0), 0);
    EXPECT_EQ(t.litAt(1), 0); // opened by the keyboard: the first item is lit
    EXPECT_EQ(t.key('q'), MenuKeyResult::Ignored);
    EXPECT_EQ(t.depth(), 2);
    EXPECT_EQ(t.key('X'), MenuKeyResult::Chosen);
    // The chosen id can still be read after the choice has ended tracking.
    EXPECT_EQ(t.chosenId(), 108);
    EXPECT_FALSE(t.active());
}

TEST(MenuTracker, ArrowsSkipSeparatorsAndWrap) {
    auto b = bar();
    MenuTracker t;
    // This opens File from the keyboard with row 0 lit, the starting point for the positions
    // below.
    t.startBar(b.get(), 0, true, true);
    // Row 4 is the greyed Save: the arrows stop on it although it cannot be chosen. From the last
    // row, 5, Down wraps to 0.
    const int downs[] = {1, 3, 4, 5, 0}; // the separator at 2 is passed over
    for (int want : downs) {
        EXPECT_EQ(t.key(K::Down), MenuKeyResult::Handled);
        EXPECT_EQ(t.litAt(1), want);
    }
    EXPECT_EQ(t.key(K::Up), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(1), 5);
    EXPECT_EQ(t.key(K::Home), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(1), 0);
    EXPECT_EQ(t.key(K::End), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(1), 5);
}

TEST(MenuTracker, CascadesOpenRightAndCloseLeft) {
    auto b = bar();
    MenuTracker t;
    t.startBar(b.get(), 0, true, true);
    // The letter of an item with a submenu opens it, instead of making a choice.
    t.key('r');
    ASSERT_EQ(t.depth(), 3);
    EXPECT_EQ(t.menuAt(2), b->subMenuAt(0)->subMenuAt(3));
    EXPECT_EQ(t.litAt(2), 0);
    // Left closes just the cascade and leaves Recent lit, which is why Right can open it again.
    EXPECT_EQ(t.key(K::Left), MenuKeyResult::Handled);
    EXPECT_EQ(t.depth(), 2);
    EXPECT_EQ(t.key(K::Right), MenuKeyResult::Handled); // lit item is Recent: it opens
    EXPECT_EQ(t.depth(), 3);
    EXPECT_EQ(t.key(K::Down), MenuKeyResult::Handled);
    EXPECT_EQ(t.key(K::Enter), MenuKeyResult::Chosen);
    EXPECT_EQ(t.chosenId(), 201);
}

TEST(MenuTracker, RightAndLeftOnAPlainItemMoveAlongTheBar) {
    auto b = bar();
    MenuTracker t;
    t.startBar(b.get(), 0, true, true);
    // New has no submenu to open, so Right goes on to Edit and opens that pull-down in place of
    // File's.
    EXPECT_EQ(t.key(K::Right), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(0), 1);
    EXPECT_EQ(t.menuAt(1), b->subMenuAt(1));
    // The first Left returns to File, the second passes the start of the bar and arrives at its
    // last item.
    t.key(K::Left);
    t.key(K::Left);
    EXPECT_EQ(t.litAt(0), 2); // wraps to Help
    EXPECT_EQ(t.menuAt(1), b->subMenuAt(2));
}

TEST(MenuTracker, GreyedItemsAreLitButNeverChosen) {
    auto b = bar();
    MenuTracker t;
    t.startBar(b.get(), 0, true, true);
    // The letter lights the greyed row but does not choose it, although no other row in File has
    // that letter.
    EXPECT_EQ(t.key('s'), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(1), 4);
    EXPECT_EQ(t.key(K::Enter), MenuKeyResult::Handled);
    EXPECT_TRUE(t.active());
    // Releasing the button follows the same rule as Enter: the event is used up and the menu stays
    // open.
    EXPECT_EQ(t.release(1, 4), MenuKeyResult::Handled);
    EXPECT_TRUE(t.active());
    EXPECT_EQ(t.release(1, 2), MenuKeyResult::Handled); // a separator
}

TEST(MenuTracker, ASharedMnemonicWalksThroughItsItems) {
    auto b = bar();
    MenuTracker t;
    t.startBarMnemonic(b.get(), 'e');
    // With several matches a letter just moves the light to the next one after the lit row: from
    // Cut at 0 to 1, then 2, then around to 1 again. Enter or Return makes the choice.
    EXPECT_EQ(t.key('c'), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(1), 1);
    EXPECT_EQ(t.key('C'), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(1), 2);
    EXPECT_EQ(t.key('c'), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(1), 1);
    EXPECT_EQ(t.key(K::Return), MenuKeyResult::Chosen);
    EXPECT_EQ(t.chosenId(), 111);
}

TEST(MenuTracker, EscapeClosesOneLevelAtATime) {
    auto b = bar();
    MenuTracker t;
    t.startBar(b.get(), 0, true, true);
    t.key('r');
    EXPECT_EQ(t.key(K::Escape), MenuKeyResult::Handled);
    EXPECT_EQ(t.depth(), 2);
    EXPECT_EQ(t.key(K::Escape), MenuKeyResult::Handled);
    EXPECT_EQ(t.depth(), 1); // the bar item stays lit
    EXPECT_EQ(t.litAt(0), 0);
    // With the pull-down closed by Escape, moving along the bar lights the next item without
    // opening it; Down is needed for that.
    EXPECT_EQ(t.key(K::Right), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(0), 1);
    EXPECT_EQ(t.depth(), 1);
    EXPECT_EQ(t.key(K::Down), MenuKeyResult::Handled);
    EXPECT_EQ(t.menuAt(1), b->subMenuAt(1));
    t.key(K::Escape);
    // Just the bar is left at this point, so this Escape ends tracking and answers Closed instead
    // of Handled.
    EXPECT_EQ(t.key(K::Escape), MenuKeyResult::Closed);
    EXPECT_FALSE(t.active());
    // Without an open menu a key is left to others.
    EXPECT_EQ(t.key(K::Down), MenuKeyResult::Ignored);
}

TEST(MenuTracker, ThePointerOpensCascadesAndReleaseChooses) {
    auto b = bar();
    MenuTracker t;
    t.startBar(b.get(), 1, true, false);
    EXPECT_EQ(t.litAt(1), -1); // opened by the pointer: nothing lit
    // The first number is the level, the second the row: this is File on the bar, and its
    // pull-down replaces Edit's.
    t.pointAt(0, 0);
    EXPECT_EQ(t.menuAt(1), b->subMenuAt(0));
    t.pointAt(1, 3);
    ASSERT_EQ(t.depth(), 3);
    // Pointing at Recent opens its cascade with nothing lit, whereas the keyboard lights the first
    // row.
    EXPECT_EQ(t.litAt(2), -1);
    t.pointAt(1, 3); // staying on it keeps the cascade
    EXPECT_EQ(t.depth(), 3);
    // The pointer enters the cascade first, so the next call is a move back to the parent level,
    // where it lands on the separator.
    t.pointAt(2, 0);
    t.pointAt(1, 2); // a separator: nothing lit, the cascade closes
    EXPECT_EQ(t.depth(), 2);
    EXPECT_EQ(t.litAt(1), -1);
    EXPECT_EQ(t.release(1, 3), MenuKeyResult::Handled); // opens a submenu: no choice
    t.pointAt(1, 1);
    EXPECT_EQ(t.release(1, 1), MenuKeyResult::Chosen);
    EXPECT_EQ(t.chosenId(), 101);
}

TEST(MenuTracker, APopupHasNoBarToMoveAlong) {
    auto b = bar();
    MenuTracker t;
    // A pop-up is itself level 0, so its rows are lit at level 0 and not at 1 as in a pull-down.
    ASSERT_EQ(t.startPopup(b->subMenuAt(1)), 1);
    EXPECT_FALSE(t.isBar());
    EXPECT_EQ(t.litAt(0), -1);
    // There is nothing to the left, but the key is still used up and the menu stays as it was.
    EXPECT_EQ(t.key(K::Left), MenuKeyResult::Handled);
    EXPECT_EQ(t.depth(), 1);
    EXPECT_EQ(t.key(K::Down), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(0), 0);
    // Up from the first row wraps to Clear, the last.
    EXPECT_EQ(t.key(K::Up), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(0), 2);
    // A letter found on a single row chooses that row, wherever the light is: Clear is lit, and
    // Cut is chosen.
    EXPECT_EQ(t.key('t'), MenuKeyResult::Chosen);
    EXPECT_EQ(t.chosenId(), 110);
    // The same tracker can be started again after a choice.
    t.startPopup(b->subMenuAt(2));
    EXPECT_EQ(t.key(K::Escape), MenuKeyResult::Closed);
}

TEST(MenuTracker, EmptyMenusAndChangesUnderAnOpenMenuAreSafe) {
    Menu empty;
    MenuTracker t;
    t.startPopup(&empty);
    // With no rows to light, Down is still handled and the lit row stays -1.
    EXPECT_EQ(t.key(K::Down), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(0), -1);
    EXPECT_EQ(t.key(K::Enter), MenuKeyResult::Handled);
    // An empty menu can be opened as a pop-up but is refused as a bar.
    EXPECT_EQ(t.startBar(&empty, 0, true, true), 0);
    EXPECT_EQ(t.startPopup(nullptr), 0);

    auto b = bar();
    t.startBar(b.get(), 0, true, true);
    t.key('r');
    ASSERT_EQ(t.depth(), 3);
    // This destroys Recent while the tracker still has it open as level 2, so menuChanged has to
    // be called before the tracker is used again.
    b->subMenuAt(0)->truncate(3); // Recent and what follows it go
    t.menuChanged();
    EXPECT_EQ(t.depth(), 2);
    // The lit row was 3, and rows 0 to 2 are left, so the light is dropped rather than moved; the
    // next Down starts from the top.
    EXPECT_EQ(t.litAt(1), -1);
    EXPECT_EQ(t.key(K::Down), MenuKeyResult::Handled);
    EXPECT_EQ(t.litAt(1), 0);
}

} // namespace
