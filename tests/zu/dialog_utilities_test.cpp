// The library's utilities: number texts at the ends of the int range, lines of a text, table
// look-ups, the file dialogs' filter list and folder cut, the font dialog's starting font, and
// the system wrappers' refusals.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "zu/dialog/zuStdDialogs.h"
#include "zu/dialog/zuUtil.h"
#include "zu/draw/zuDrawTools.h"
#include "zu/tables/MenuTable.h"

namespace {

TEST(DialogUtilities, NumberTextsNeverOverflow) {
    struct Case {
        int n;
        const char* text;
    };
    // INT_MIN is the hard case: its magnitude 2147483648 is one more than INT_MAX, so a conversion
    // that first negates the number would overflow.
    for (Case c : {Case{-305, "-305"}, Case{0, "0"}, Case{INT_MAX, "2147483647"},
                   Case{INT_MIN, "-2147483648"}}) {
        char buf[16];
        IntToStr(c.n, buf);
        EXPECT_STREQ(buf, c.text);
        EXPECT_EQ(StrToInt(c.text), c.n);
    }
    // Reading stops at the first character that is no digit and keeps what came before; without a
    // digit the result is 0.
    EXPECT_EQ(StrToInt("-12ab"), -12);
    EXPECT_EQ(StrToInt("ab"), 0);
    EXPECT_EQ(StrToInt("-"), 0);
    EXPECT_EQ(StrToInt(nullptr), 0);
    EXPECT_EQ(StrToInt("2147483648"), INT_MAX);
    EXPECT_EQ(StrToInt("99999999999999999999999"), INT_MAX);
    EXPECT_EQ(StrToInt("-99999999999999999999999"), INT_MIN);
    // Room for two digits and the terminator, so 0x05 must come out padded as "05".
    char hex[3];
    ByteToHex(0xAF, hex);
    EXPECT_STREQ(hex, "AF");
    ByteToHex(0x05, hex);
    EXPECT_STREQ(hex, "05");
}

TEST(DialogUtilities, TextLinesCountsLinesAndTheLongest) {
    int longest = -1;
    // The lines are "ab", "cdef" and "g". The pair \r\n is one break, and its \r does not count
    // towards the length, so the longest is 4.
    EXPECT_EQ(TextLines("ab\ncdef\r\ng", &longest), 3);
    EXPECT_EQ(longest, 4);
    EXPECT_EQ(TextLines("one\rtwo", &longest), 2);
    // Empty text has no line at all, and the earlier longest value must be overwritten with 0.
    EXPECT_EQ(TextLines("", &longest), 0);
    EXPECT_EQ(longest, 0);
    // A closing line break ends the line before it and does not open an empty second one.
    EXPECT_EQ(TextLines("end\n", &longest), 1);
}

TEST(DialogUtilities, DateAndTimeTextsFitTheirBuffers) {
    char date[20], time[20];
    DateString(date);
    TimeString(time);
    EXPECT_GT(std::strlen(date), 8u);
    EXPECT_LT(std::strlen(date), 20u);
    EXPECT_GT(std::strlen(time), 4u);
}

TEST(DialogUtilities, RowsAreFoundByIdInCommandAndMenuTables) {
    // No row count is passed to the look-up, so the EndOfTable row must stay last to mark where
    // the search ends.
    static const CommandObject rows[] = {
        {CmdKind::Label, 5, 0, "a", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
        {CmdKind::Button, 9, 0, "b", nullptr, 0, 1, 0, 0, 0, 0, nullptr},
        {CmdKind::EndOfTable, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, nullptr},
    };
    // The result is a row index, which makes 0 a valid find; a missing id or a null table gives
    // -1.
    EXPECT_EQ(FindCmdRow(9, rows), 1);
    EXPECT_EQ(FindCmdRow(7, rows), -1);
    EXPECT_EQ(FindCmdRow(9, nullptr), -1);
    static const MenuSpec menu[] = {
        {"&Open", 32101, 1, nullptr, 0, nullptr, 0},
        {"-", zuIdSeparator, 1, nullptr, 0, nullptr, 0},
        {nullptr, 0, 0, nullptr, 0, nullptr, 0},
    };
    EXPECT_EQ(FindMenuRow(zuIdSeparator, menu), 1);
    // Both real rows hold 1 in their third field, so this also shows that the id alone is
    // compared.
    EXPECT_EQ(FindMenuRow(1, menu), -1);
}

TEST(DialogUtilities, FileDialogFiltersAndTheFolderOfAName) {
    const char* two[] = {"*", "*.java", nullptr};
    EXPECT_EQ(zuFileDialog::FilterPatterns(two), (std::vector<std::string>{"*", "*.java"}));
    EXPECT_TRUE(zuFileDialog::FilterPatterns(nullptr).empty());
    // Patterns stop before the filter text would reach 256 characters.
    std::string wide(60, 'x');
    const char* many[] = {wide.c_str(), wide.c_str(), wide.c_str(), nullptr};
    // The three patterns total just 180 characters, yet the third is left out, so the limit counts
    // more than the bare patterns.
    EXPECT_EQ(zuFileDialog::FilterPatterns(many).size(), 2u);
    EXPECT_EQ(zuFileDialog::DirectoryOf("/src/x.cpp"), "/src");
    EXPECT_EQ(zuFileDialog::DirectoryOf("/home/a.b/c"), "/home/a.b");
    // The root keeps its slash, since an empty result already means a name without a folder.
    EXPECT_EQ(zuFileDialog::DirectoryOf("/x"), "/");
    EXPECT_EQ(zuFileDialog::DirectoryOf("x.cpp"), "");
}

TEST(DialogUtilities, TheFontDialogStartsFromTheFontsCodes) {
    struct Case {
        int family;
        const char* face;
        int familyBits;
    };
    // Code 42 is no known family and gets the same face and bits as code 0.
    for (Case c : {Case{3, "Times New Roman", 0x10}, Case{4, "Arial", 0x20},
                   Case{5, "Courier New", 0x30}, Case{6, "Wingdings", 0x50},
                   Case{0, "Fixedsys", 0}, Case{42, "Fixedsys", 0}}) {
        plat::FontDescription d = zuFontDialog::Initial(zuFont(c.family, 10));
        EXPECT_EQ(d.face, c.face);
        EXPECT_EQ(d.pitchAndFamily, c.familyBits) << c.face;
        EXPECT_EQ(d.height, -17);
        EXPECT_EQ(d.weight, 400);
    }
    // The third argument is the style and the fourth the weight: 10 gives italic and 9 gives 700.
    plat::FontDescription d = zuFontDialog::Initial(zuFont(5, 10, 10, 9, 1));
    EXPECT_EQ(d.weight, 700);
    EXPECT_EQ(d.italic, 1);
    EXPECT_EQ(d.underline, 1);
}

TEST(DialogUtilities, TheChosenFontComesBackAsTheFontsDescriptionAndCodes) {
    plat::FontDescription choice;
    choice.face = "DejaVu Sans Mono";
    choice.height = -20;
    choice.weight = 700;
    choice.italic = 1;
    choice.color = 0x102030;
    choice.pointSize10 = 140;
    zuFont font(5, 10);
    zuFontDialog::TakeChoice(choice, font);
    EXPECT_EQ(font.GetFamily(), 7);
    EXPECT_EQ(font.GetSize(), 14);
    EXPECT_EQ(font.GetWeight(), 9);
    EXPECT_EQ(font.GetStyle(), 10);
    EXPECT_STREQ(font.GetLogFont().faceName, "DejaVu Sans Mono");
    EXPECT_EQ(font.GetColor().Plat(), 0x102030u);
    // Shown again, the dialog starts from exactly what was chosen.
    EXPECT_EQ(zuFontDialog::Initial(font), choice);
    // A plain choice gives the normal codes back, not zero.
    plat::FontDescription plain;
    // The font still holds the bold italic choice, so both codes have to be overwritten, not
    // merely left unset.
    zuFontDialog::TakeChoice(plain, font);
    EXPECT_EQ(font.GetWeight(), 8);
    EXPECT_EQ(font.GetStyle(), 8);
}

TEST(DialogUtilities, SystemWrappersRefuseWhatDoesNotFit) {
    char small[2];
    EXPECT_EQ(GetCwd(small, 2), 0);
    EXPECT_STREQ(small, "");
    char cwd[4096];
    EXPECT_EQ(GetCwd(cwd, sizeof cwd), 1);
    // An empty folder name succeeds without a move, which the second GetCwd confirms.
    EXPECT_EQ(SetCwd(""), 1);
    char now[4096];
    EXPECT_EQ(GetCwd(now, sizeof now), 1);
    EXPECT_STREQ(now, cwd);
    EXPECT_EQ(SetCwd("/no/such/folder/here"), 0);
    EXPECT_EQ(GetEnv("ZU_TEST_SURELY_UNSET_VARIABLE", small, 2), 0);
    EXPECT_EQ(SetDrive(2), 0);
    char host[256];
    EXPECT_EQ(ComputerName(host, sizeof host), 1);
    EXPECT_GT(std::strlen(host), 0u);
    EXPECT_GT(ProcessId(), 0);
    EXPECT_EQ(RemoveFile(""), 0);
}

} // namespace
