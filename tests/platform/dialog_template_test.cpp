// Dialog template blocks: the byte layout and its alignment, patching sizes, reading blocks
// back (and refusing broken ones), and dialog units from the dialog font.
#include <gtest/gtest.h>

#include "platform/dialog/DialogTemplate.h"
#include "platform/draw/Surface.h"

#include <cstring>

namespace {

using namespace plat;

unsigned at16(std::span<const std::uint8_t> b, std::size_t i) {
    return b[i] | (unsigned(b[i + 1]) << 8);
}

std::uint32_t at32(std::span<const std::uint8_t> b, std::size_t i) {
    return at16(b, i) | (std::uint32_t(at16(b, i + 2)) << 16);
}

DialogHeader sampleHeader() {
    DialogHeader h;
    h.style = 0x90C000C0u | DlgStyle::SetFont;
    h.x = 10;
    h.y = 25;
    h.cx = 1;
    h.cy = 1;
    h.title = "Find";
    return h;
}

TEST(DialogTemplate, HeaderBytesAreLaidOutAndPaddedToFour) {
    DialogHeader h;
    h.style = 0x90C00000; // popup, visible, caption; no font yet
    h.x = 10;
    h.y = -3;
    h.cx = 120;
    h.cy = 60;
    h.title = "Ab";
    DialogTemplate t(h);
    auto b = t.bytes();
    // 18 fixed bytes, menu and class (4), "Ab" and its end (6): 28, a multiple of 4 already.
    ASSERT_EQ(b.size(), 28u);
    EXPECT_EQ(at32(b, 0), 0x90C00000u);
    EXPECT_EQ(at16(b, 8), 0u);
    EXPECT_EQ(at16(b, 10), 10u);
    EXPECT_EQ(std::int16_t(at16(b, 12)), -3);
    EXPECT_EQ(at16(b, 14), 120u);
    EXPECT_EQ(at16(b, 16), 60u);
    EXPECT_EQ(at16(b, 18), 0u);
    EXPECT_EQ(at16(b, 20), 0u);
    EXPECT_EQ(at16(b, 22), unsigned('A'));
    EXPECT_EQ(at16(b, 24), unsigned('b'));
    EXPECT_EQ(at16(b, 26), 0u);

    // With the font (a modeless dialog's 0x90C00040): 8 and "Helv" follow; 28 + 2 + 10 = 40.
    h.style = 0x90C00040;
    ASSERT_TRUE(h.style & DlgStyle::SetFont);
    DialogTemplate f(h);
    ASSERT_EQ(f.size(), 40u);
    EXPECT_EQ(at16(f.bytes(), 28), 8u);
    EXPECT_EQ(at16(f.bytes(), 30), unsigned('H'));
    // A title of odd length leaves padding so that the first entry starts at a multiple of 4.
    h.title = "Abc";
    EXPECT_EQ(DialogTemplate(h).size() % 4, 0u);
}

TEST(DialogTemplate, EntriesStartAtMultiplesOfFourAndCountThemselves) {
    DialogTemplate t(sampleHeader());
    std::vector<DialogItem> items = {
        {0x50010000, 0, 2, 2, 40, 14, 32152, "BUTTON", " OK ", {}},
        {0x50000000, 0, 44, 2, 30, 10, 7, "STATIC", "x", {1, 2, 3}},
        {0x50200203, 0, 2, 20, 50, 62, 9, "COMBOBOX", "", std::vector<std::uint8_t>(144, 0xAB)},
        {0x50000000, 0, 0, 0, 0, 0, 0, "S", "ab", {9}},
    };
    std::vector<std::size_t> offsets;
    for (auto& it : items) {
        std::size_t off = t.addItem(it);
        ASSERT_NE(off, 0u);
        EXPECT_EQ(off % 4, 0u);
        offsets.push_back(off);
    }
    EXPECT_EQ(t.size() % 4, 0u);
    EXPECT_EQ(t.count(), 4);
    EXPECT_EQ(at16(t.bytes(), 8), 4u);
    // An entry: style, extended style, x, y, cx, cy, id, then the class name.
    auto b = t.bytes();
    EXPECT_EQ(at32(b, offsets[0]), 0x50010000u);
    EXPECT_EQ(at16(b, offsets[0] + 16), 32152u);
    EXPECT_EQ(at16(b, offsets[0] + 18), unsigned('B'));
    // The second entry's creation data: length 3 after "STATIC\0" and "x\0".
    std::size_t data = offsets[1] + 18 + 7 * 2 + 2 * 2;
    EXPECT_EQ(at16(b, data), 3u);
    EXPECT_EQ(b[data + 2], 1);
    EXPECT_EQ(b[data + 4], 3);

    ParsedTemplate p;
    ASSERT_EQ(parseDialogTemplate(t.bytes(), p), 1);
    EXPECT_EQ(p.header.title, "Find");
    EXPECT_EQ(p.header.face, "Helv");
    EXPECT_EQ(p.header.pointSize, 8);
    ASSERT_EQ(p.items.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(p.items[i], items[i]) << i;
}

TEST(DialogTemplate, PatchingFramesAndTheHeaderSize) {
    DialogTemplate t(sampleHeader());
    std::size_t frame = t.addItem({0x5002000B, 0, 2, 2, 4, 4, 30, "BUTTON", "", {}});
    t.addItem({0x50000000, 0, 4, 4, 20, 10, 31, "STATIC", "in", {}});
    EXPECT_EQ(t.setItemSize(frame, 26, 16), 1);
    EXPECT_EQ(t.setItemPosition(frame, 3, 5), 1);
    EXPECT_EQ(t.setSize(30, 20), 1);
    // Offsets that name no entry, and sizes that do not fit, are refused.
    EXPECT_EQ(t.setItemSize(frame + 4, 1, 1), 0);
    EXPECT_EQ(t.setItemSize(0, 1, 1), 0);
    EXPECT_EQ(t.setItemSize(frame, 40000, 1), 0);
    ParsedTemplate p;
    ASSERT_EQ(parseDialogTemplate(t.bytes(), p), 1);
    EXPECT_EQ(p.header.cx, 30);
    EXPECT_EQ(p.header.cy, 20);
    EXPECT_EQ(p.items[0].cx, 26);
    EXPECT_EQ(p.items[0].cy, 16);
    EXPECT_EQ(p.items[0].x, 3);
    EXPECT_EQ(p.items[0].y, 5);
    EXPECT_EQ(p.items[1].cx, 20);
}

TEST(DialogTemplate, ValuesThatDoNotFitAreRefusedAndLeaveTheBlockAlone) {
    DialogTemplate t(sampleHeader());
    std::size_t before = t.size();
    EXPECT_EQ(t.addItem({0, 0, 40000, 0, 1, 1, 1, "B", "", {}}), 0u);
    EXPECT_EQ(t.addItem({0, 0, 0, 0, 1, 1, 70000, "B", "", {}}), 0u);
    EXPECT_EQ(t.addItem({0, 0, 0, 0, 1, 1, -1, "B", "", {}}), 0u);
    EXPECT_EQ(t.addItem({0, 0, 0, 0, 1, 1, 1, "B", "", std::vector<std::uint8_t>(70000)}), 0u);
    EXPECT_EQ(t.size(), before);
    EXPECT_EQ(t.count(), 0);
}

TEST(DialogTemplate, BrokenBlocksAreRefusedWhole) {
    DialogTemplate t(sampleHeader());
    t.addItem({0x50000000, 0, 1, 2, 3, 4, 5, "STATIC", "text", {1, 2, 3, 4, 5}});
    t.addItem({0x50000000, 0, 1, 2, 3, 4, 6, "EDIT", "", {}});
    std::vector<std::uint8_t> b(t.bytes().begin(), t.bytes().end());
    ParsedTemplate keep;
    keep.header.title = "untouched";
    // Every block cut short fails, whatever the cut, and the record is left as it was. The
    // last entry's trailing padding is not needed, so the cut starts before it.
    for (std::size_t n = 0; n + 3 < b.size(); ++n)
        EXPECT_EQ(parseDialogTemplate(std::span(b.data(), n), keep), 0) << n;
    EXPECT_EQ(keep.header.title, "untouched");
    // A count larger than the entries that follow.
    b[8] = 3;
    EXPECT_EQ(parseDialogTemplate(b, keep), 0);
    // A menu or a class of its own is not something a dialog here can have.
    b[8] = 2;
    b[18] = 1;
    EXPECT_EQ(parseDialogTemplate(b, keep), 0);
    b[18] = 0;
    EXPECT_EQ(parseDialogTemplate(b, keep), 1);
    // A creation-data length that runs past the end.
    std::vector<std::uint8_t> big = b;
    big[big.size() - 4] = 0xFF;
    big[big.size() - 3] = 0xFF;
    EXPECT_EQ(parseDialogTemplate(big, keep), 0);
}

TEST(DialogUnits, ComeFromTheAverageLetterWidthAndTheHeightOfTheFont) {
    FontSpec f;
    f.face = "Helv";
    f.size = 8;
    Surface s(4, 4, 0xFFFFFF);
    Dc dc(s);
    dc.setFont(f);
    int letters = dc.textExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").width;
    DialogUnits u = dialogUnitsOf(f);
    EXPECT_EQ(u.baseX, (letters / 26 + 1) / 2);
    EXPECT_EQ(u.baseY, dc.fontMetrics().height);
    // Four horizontal units are one average character, eight vertical units one line.
    EXPECT_EQ(unitsToPixelsX(u, 4), u.baseX);
    EXPECT_EQ(unitsToPixelsY(u, 8), u.baseY);
    EXPECT_EQ(unitsToPixelsX(u, 40), 10 * u.baseX);
    EXPECT_EQ(pixelsToUnitsX(u, u.baseX * 3), 12);
    EXPECT_EQ(pixelsToUnitsY(u, u.baseY * 2), 16);
    EXPECT_EQ(unitsToPixels(u, {4, 8, 8, 16}), (Rect{u.baseX, u.baseY, 2 * u.baseX, 2 * u.baseY}));
    // A larger font gives larger units; a header without a font uses 8-point "Helv".
    f.size = 14;
    DialogUnits big = dialogUnitsOf(f);
    EXPECT_GT(big.baseX, u.baseX);
    EXPECT_GT(big.baseY, u.baseY);
    DialogHeader plain;
    EXPECT_EQ(dialogUnitsOf(plain).baseX, u.baseX);
    DialogHeader own = plain;
    own.style = DlgStyle::SetFont;
    own.pointSize = 14;
    EXPECT_EQ(dialogUnitsOf(own).baseY, big.baseY);
}

} // namespace
