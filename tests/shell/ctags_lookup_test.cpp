// Looking names up in a tags file: the message form, kind names, and files of any shape.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "ToolTestHost.h"
#include "shell/CtagsLookup.h"
#include "shell/tavoPrefs.h"

#include <sys/stat.h>

namespace {

using Lines = std::vector<std::string>;

// Checks tag look-ups on hand-written text, first through TagMessages without any file, then
// through LookupTag with a tags file in a scratch folder and a recording console. The text mixes
// good entries with a very long header line, a carriage return, missing fields and a search
// pattern in place of a line number. The remaining tests cover the kind names and how the ctags
// command line is put together.
const std::string tags = "!_TAG_FILE_FORMAT\t2\t/extended format/\n"
                         "!_TAG_PROC_CWD\t/" +
                         std::string(10000, 'd') +
                         "/\t//\n"
                         "mai\thello.cpp\t3;\"\tv\n"
                         "main\thello.cpp\t12;\"\tf\ttyperef:typename:int\r\n"
                         "main\tbroken.cpp\n"
                         "main\t\t4;\"\tf\n"
                         "main\tpattern.cpp\t/^int main()$/;\"\tf\n"
                         "main\tother.cpp\t7;\"\tm\tclass:Other\n"
                         "main\tbare.cpp\t9;\"\n"
                         "mainly\tx.cpp\t1;\"\tf\n";

TEST(CtagsLookup, EveryDefinitionInFileOrder) {
    // Of the entries for main, those without a line number, without a file name or with a pattern
    // are dropped. The carriage return after int is gone, and an entry without a kind ends after
    // the colon.
    EXPECT_EQ(TagMessages(tags, "main", 1),
              (Lines{"  ! hello.cpp:12:\tfunc\ttyperef:typename:int",
                     "  ! other.cpp:7:\tmember\tclass:Other", "  ! bare.cpp:9:"}))
        << "malformed lines are skipped, names must be followed by a TAB";
    // The language decides what m means: method for 3, member for 1, and the bare letter for 0.
    EXPECT_EQ(TagMessages(tags, "main", 3)[1], "  ! other.cpp:7:\tmethod\tclass:Other");
    EXPECT_EQ(TagMessages(tags, "main", 0)[1], "  ! other.cpp:7:\tm\tclass:Other");
    EXPECT_EQ(TagMessages(tags, "mai", 1), Lines{"  ! hello.cpp:3:\tvar"});
    // The start of a name finds nothing, nor does an empty name or a text without any TAB.
    EXPECT_TRUE(TagMessages(tags, "ma", 1).empty());
    EXPECT_TRUE(TagMessages(tags, "", 1).empty());
    EXPECT_TRUE(TagMessages("main", "main", 1).empty());
}

TEST(CtagsLookup, KindNames) {
    // The letter z has no name of its own and stands for the unknown ones, which become "other".
    const std::pair<char, const char*> cpp[] = {
        {'A', "access"},    {'C', "class"},     {'c', "class"},     {'d', "defines"},
        {'e', "enum"},      {'f', "func"},      {'g', "enum name"}, {'m', "member"},
        {'n', "namespace"}, {'p', "prototype"}, {'s', "struct"},    {'t', "typedef"},
        {'u', "union"},     {'v', "var"},       {'x', "extern"},    {'z', "other"}};
    for (const auto& [letter, name] : cpp)
        EXPECT_EQ(TagKindName(letter, 1), name) << letter;
    const std::pair<char, const char*> java[] = {{'c', "class"},     {'f', "field"},
                                                 {'i', "interface"}, {'m', "method"},
                                                 {'p', "package"},   {'e', "other"}};
    for (const auto& [letter, name] : java)
        EXPECT_EQ(TagKindName(letter, 3), name) << letter;
    // A language without its own kind names gets the letter back.
    EXPECT_EQ(TagKindName('s', 4), "s");
}

class CtagsFile : public shelltest::ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        host.context.folder = dir;
    }
    shelltest::ToolTestHost host;
};

TEST_F(CtagsFile, LookupReportsToTheConsole) {
    // There is no tags file yet; the heading is written all the same.
    LookupTag("main", 1, host);
    EXPECT_EQ(
        host.console.lines,
        (Lines{"> Symbol: main", "  ! No tags file found. Try Build->Generate ctags first!"}));
    EXPECT_EQ(host.console.language, 5);
    EXPECT_EQ(host.raised, 1);
    host.console.lines.clear();
    shelltest::writeFile(path("tags"), tags);
    LookupTag("main", 1, host);
    // The heading and the three usable definitions of main.
    EXPECT_EQ(host.console.lines.size(), 4u);
    host.console.lines.clear();
    LookupTag("absent", 1, host);
    EXPECT_EQ(host.console.lines,
              (Lines{"> Symbol: absent", "  ! Symbol not found in ctags file."}));
    host.console.lines.clear();
    // A word that is empty or starts with a blank is ignored without even a heading, unlike a name
    // that is merely not found.
    LookupTag(" main", 1, host);
    LookupTag("", 1, host);
    EXPECT_TRUE(host.console.lines.empty());
}

// A tags "file" that is a FIFO would block the IDE forever on reading: refused.
TEST_F(CtagsFile, TagsThatIsNoRegularFileIsRefused) {
    ASSERT_EQ(::mkfifo(path("tags").c_str(), 0600), 0);
    LookupTag("main", 1, host);
    EXPECT_EQ(host.console.lines.back(), "  ! The tags file is not a regular file.");
    // The name has to be free before a folder can take it; a folder is refused as well.
    std::remove(path("tags").c_str());
    shelltest::fs::create_directory(path("tags"));
    LookupTag("main", 1, host);
    EXPECT_EQ(host.console.lines.back(), "  ! The tags file is not a regular file.");
}

TEST(CtagsCommand, ArgumentsAndWords) {
    tavoPrefs prefs;
    EXPECT_EQ(CtagsArguments(prefs, ""), "*");
    EXPECT_EQ(CtagsArguments(prefs, "src/*.c"), "src/*.c");
    std::vector<std::string> argv = CtagsCommand("-I X \"a b.c\"", "");
    EXPECT_EQ(argv.front(), "ctags");
    // With -n ctags writes line numbers instead of search patterns, and entries with patterns are
    // skipped by the look-up.
    EXPECT_EQ(argv[1], "-n");
    // The quotes are removed and keep the blank inside one argument.
    EXPECT_EQ(Lines(argv.end() - 3, argv.end()), (Lines{"-I", "X", "a b.c"}));
}

} // namespace
