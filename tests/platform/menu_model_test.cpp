// Menus as data: labels, key labels and mnemonics, changes by id through submenus, observers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/menu/Menu.h"

namespace {

using plat::Menu;
using plat::MenuItem;

TEST(MenuModel, LabelKeyLabelAndMnemonicOfTheText) {
    struct Case {
        const char* text;
        const char* label;
        const char* keyLabel;
        char mnemonic;
    };
    // A single & marks the next character, reported in lower case, and && stands for a plain &. An
    // & at the end or right before the tab marks nothing and disappears. The first tab splits the
    // text, so a later one stays in the key label, and blanks before it stay in the label.
    const Case cases[] = {
        {"&Open", "Open", "", 'o'},
        {"Make C++/Compile Java  \tF7", "Make C++/Compile Java  ", "F7", 0},
        {"Save &As...\tShift-F5", "Save As...", "Shift-F5", 'a'},
        {"Fish && &Chips", "Fish & Chips", "", 'c'},
        {"&&Only", "&Only", "", 0},
        {"Trailing&", "Trailing", "", 0},
        {"Tab&\tX", "Tab", "X", 0},
        {"", "", "", 0},
        {"E&xit\t^X\tmore", "Exit", "^X\tmore", 'x'},
    };
    for (const Case& c : cases) {
        MenuItem item;
        item.text = c.text;
        EXPECT_EQ(item.label(), c.label) << c.text;
        EXPECT_EQ(item.keyLabel(), c.keyLabel) << c.text;
        EXPECT_EQ(item.mnemonic(), c.mnemonic) << c.text;
    }
}

// Keeps the pointers it is given in order. An entry in destroyed may be compared but not followed,
// since its menu is going away.
struct Recorder : plat::MenuObserver {
    std::vector<Menu*> changed;
    std::vector<Menu*> destroyed;
    void menuChanged(Menu& m) override { changed.push_back(&m); }
    void menuDestroyed(Menu& m) override { destroyed.push_back(&m); }
};

// A bar with File (New, Open, -, Recent > {a, b}) and Edit (Cut, greyed Paste).
std::unique_ptr<Menu> sampleBar() {
    auto bar = std::make_unique<Menu>();
    auto file = std::make_unique<Menu>();
    file->appendItem("&New", 100);
    file->appendItem("&Open", 101, plat::MenuFlag::Checked);
    file->appendSeparator();
    auto recent = std::make_unique<Menu>();
    recent->appendItem("&1 a.c", 200);
    recent->appendItem("&2 b.c", 100); // the same id as New, on purpose
    file->appendSubMenu("&Recent", std::move(recent));
    bar->appendSubMenu("&File", std::move(file));
    auto edit = std::make_unique<Menu>();
    edit->appendItem("Cu&t\t^X", 32110);
    edit->appendItem("&Paste", 32112, plat::MenuFlag::Grayed);
    bar->appendSubMenu("&Edit", std::move(edit));
    return bar;
}

TEST(MenuModel, ChangesByIdReachEveryRowInEverySubmenu) {
    auto bar = sampleBar();
    // Recent is at 3 because the separator takes up position 2.
    Menu* recent = bar->subMenuAt(0)->subMenuAt(3);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->parent(), bar->subMenuAt(0));
    EXPECT_TRUE(bar->isChecked(101));
    EXPECT_FALSE(bar->isEnabled(32112));
    EXPECT_TRUE(bar->isEnabled(32110));

    // The answer is 1 for success, not the number of rows: two rows carry id 100, New and the
    // second one under Recent, and both change.
    EXPECT_EQ(bar->setChecked(100, true), 1);
    EXPECT_TRUE(bar->subMenuAt(0)->at(0)->checked);
    EXPECT_TRUE(recent->at(1)->checked);
    EXPECT_EQ(bar->setText(100, "&Fresh"), 1);
    EXPECT_EQ(recent->at(1)->text, "&Fresh");

    // A separator's id or an unknown id changes nothing and says so.
    EXPECT_EQ(bar->setEnabled(0, false), 0);
    EXPECT_EQ(bar->setChecked(12345, true), 0);
    EXPECT_EQ(bar->find(12345), nullptr);
    // An unknown id reads as unchecked instead of failing.
    EXPECT_FALSE(bar->isChecked(12345));
}

TEST(MenuModel, ObserversHearOfRealChangesBelowThem) {
    auto bar = sampleBar();
    Recorder rec;
    bar->addObserver(&rec);
    bar->addObserver(&rec); // added once only
    Menu* recent = bar->subMenuAt(0)->subMenuAt(3);
    unsigned long before = bar->changeCount();

    recent->setEnabledAt(0, false);
    ASSERT_EQ(rec.changed.size(), 1u);
    // The change was made in Recent, two levels down, but the observer is given the menu it was
    // added to, the bar.
    EXPECT_EQ(rec.changed[0], bar.get());
    EXPECT_GT(bar->changeCount(), before);

    // Setting what is already there is no change.
    recent->setEnabledAt(0, false);
    // Open was created checked, and the next line sets the text Cut already has, so neither counts
    // as a change.
    bar->setChecked(101, true);
    bar->setText(32110, "Cu&t\t^X");
    EXPECT_EQ(rec.changed.size(), 1u);

    bar->subMenuAt(1)->appendItem("&Undo", 32120);
    EXPECT_EQ(rec.changed.size(), 2u);
    // rec is declared after bar and so is destroyed before it; taking it off the list keeps the
    // menus from calling it later. The truncate that follows shows that it hears nothing more.
    bar->removeObserver(&rec);
    bar->subMenuAt(1)->truncate(1);
    EXPECT_EQ(rec.changed.size(), 2u);
    EXPECT_EQ(bar->subMenuAt(1)->count(), 1);
}

TEST(MenuModel, PositionsOutOfRangeAreRefused) {
    Menu m;
    m.appendItem("a", 1);
    m.appendItem("b", 2);
    EXPECT_EQ(m.at(-1), nullptr);
    EXPECT_EQ(m.at(2), nullptr);
    EXPECT_EQ(m.subMenuAt(0), nullptr);
    EXPECT_EQ(m.removeAt(2), 0);
    // A length above the count is refused, while the count itself is accepted, as truncate(4)
    // shows further down with four items.
    EXPECT_EQ(m.truncate(3), 0);
    EXPECT_EQ(m.truncate(-1), 0);
    EXPECT_EQ(m.setTextAt(5, "x"), 0);
    EXPECT_EQ(m.setCheckedAt(-2, true), 0);
    // The insert calls return the position used. After both, the ids stand in the order 4, 1, 2,
    // 3.
    EXPECT_EQ(m.insertItem(99, "c", 3), 2); // out of range inserts at the end
    EXPECT_EQ(m.insertItem(0, "z", 4), 0);
    EXPECT_EQ(m.at(0)->id, 4);
    EXPECT_EQ(m.truncate(4), 1);
    EXPECT_EQ(m.count(), 4);
    EXPECT_EQ(m.removeAt(0), 1);
    EXPECT_EQ(m.at(0)->id, 1);
    // Three rows are left, so the new one is at 3. A null submenu still adds a row, one that opens
    // nothing.
    EXPECT_EQ(m.appendSubMenu("plain", nullptr), 3);
    EXPECT_EQ(m.subMenuAt(3), nullptr);
}

TEST(MenuModel, ADestroyedSubmenuTellsItsObservers) {
    auto bar = sampleBar();
    Recorder rec;
    Menu* edit = bar->subMenuAt(1);
    // The observer is added to Edit itself, because it is Edit's destruction that is to be
    // reported.
    edit->addObserver(&rec);
    bar->removeAt(1);
    ASSERT_EQ(rec.destroyed.size(), 1u);
    // edit points to a destroyed menu by now, so just the address is compared.
    EXPECT_EQ(rec.destroyed[0], edit);
    EXPECT_EQ(bar->count(), 1);
}

} // namespace
