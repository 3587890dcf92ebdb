// The preferences file store: its location, reading lines of any form, and writing safely.
#include "shell/PrefsStore.h"

#include "ShellTestSupport.h"
#include "platform/os/Files.h"

#include <climits>
#include <sys/stat.h>

namespace {

using namespace shelltest;

class PrefsStoreTest : public ScratchFolder {};

TEST_F(PrefsStoreTest, LocationFollowsTheEnvironment) {
    {
        // With all three variables set, APPDATA wins. Each block has its own overrides, so one
        // case does not affect the next.
        ScopedEnv appData("APPDATA", "/a"), xdg("XDG_CONFIG_HOME", "/x"), home("HOME", "/h");
        EXPECT_EQ(PrefsStore::FilePath("Tavo", "Tavo"), "/a/Tavo/Tavo.ini");
    }
    {
        ScopedEnv appData("APPDATA", nullptr), xdg("XDG_CONFIG_HOME", "/x"), home("HOME", "/h");
        // The first argument names the file and the second the folder, so "work" gives work.ini
        // inside Tavo.
        EXPECT_EQ(PrefsStore::FilePath("work", "Tavo"), "/x/Tavo/work.ini");
    }
    {
        // An empty APPDATA counts as unset and a relative XDG_CONFIG_HOME is passed over, which
        // leaves .config under HOME.
        ScopedEnv appData("APPDATA", ""), xdg("XDG_CONFIG_HOME", "rel/cfg"), home("HOME", "/h");
        EXPECT_EQ(PrefsStore::FilePath("Tavo", "Tavo"), "/h/.config/Tavo/Tavo.ini");
    }
    {
        ScopedEnv appData("APPDATA", nullptr), xdg("XDG_CONFIG_HOME", nullptr),
            home("HOME", nullptr);
        // With no folder to go by, the location is an empty string and not a path relative to the
        // working folder.
        EXPECT_EQ(PrefsStore::FilePath("Tavo", "Tavo"), "");
    }
    ScopedEnv appData("APPDATA", "/a");
    // A name too long for a path gives an empty location. Opening for writing then fails too, and
    // must leave a reason in ErrorText.
    EXPECT_EQ(PrefsStore::FilePath(std::string(5000, 'n'), "Tavo"), "");
    PrefsStore store;
    EXPECT_FALSE(store.OpenForWrite(std::string(5000, 'n'), "[Tavo Preferences]", "Tavo"));
    EXPECT_FALSE(store.ErrorText().empty());
}

TEST_F(PrefsStoreTest, EveryKeyIsFoundWhateverTheLinesBeforeIt) {
    std::string longValue(100000, 'v');
    // Mixes line ends, junk, a second section and a repeated key, and the last line has no line
    // end. Section lines do not limit the search: keys after "[Another Section]" are found as
    // well.
    writeFile(path("p.ini"), "[Tavo Preferences]\r\n"
                             "HelpPath=/usr/share/doc\r\n"
                             "\n"
                             "junk without an equals sign\n"
                             "Long=" +
                                 longValue +
                                 "\n"
                                 "[Another Section]\n"
                                 "helppath=/lower\n"
                                 "Key =blank\n"
                                 "HelpPath=/second\n"
                                 "Empty=\n"
                                 "Eq=a=b \"c\"\n"
                                 "Last=end");
    PrefsStore store;
    ASSERT_TRUE(store.OpenFileForRead(path("p.ini")));
    // Keys match exactly, by case and by blanks, so "Key " is found and "Key" is not. The first of
    // two equal keys wins, and the value starts after the first '=', so "Eq=a=b" gives "a=b".
    struct Case {
        const char* key;
        const char* value; // nullptr: not found
    } cases[] = {
        {"HelpPath", "/usr/share/doc"},
        {"helppath", "/lower"},
        {"Key ", "blank"},
        {"Key", nullptr},
        {"Empty", ""},
        {"Eq", "a=b \"c\""},
        {"Last", "end"},
        {"Missing", nullptr},
    };
    for (const Case& c : cases) {
        // A marker that must survive a failed lookup: GetText changes its argument only when the
        // key is found.
        std::string value = "unchanged";
        EXPECT_EQ(store.GetText(c.key, value), c.value != nullptr) << c.key;
        EXPECT_EQ(value, c.value ? c.value : "unchanged") << c.key;
    }
    std::string value;
    ASSERT_TRUE(store.GetText("Long", value));
    EXPECT_EQ(value, longValue);
}

TEST_F(PrefsStoreTest, IntegersAreReadAsTheyStartAndClamped) {
    // Reading takes an optional '-' and then digits up to the first other character, so "7x" is 7
    // while " 5" and "+5" are 0. Numbers outside the int range stop at INT_MAX or INT_MIN instead
    // of wrapping.
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"12", 12},
        {"-30", -30},
        {"abc", 0},
        {"7x", 7},
        {"", 0},
        {"-", 0},
        {" 5", 0},
        {"+5", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    std::string file = "[Tavo Preferences]\n";
    for (size_t i = 0; i < std::size(cases); ++i)
        file += "K" + std::to_string(i) + "=" + cases[i].text + "\n";
    writeFile(path("p.ini"), file);
    PrefsStore store;
    ASSERT_TRUE(store.OpenFileForRead(path("p.ini")));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Starts at -1, a value no case expects, so a result of 0 is known to have been stored.
        // GetInt returns true even for "abc", because the key is there.
        int value = -1;
        EXPECT_TRUE(store.GetInt("K" + std::to_string(i), value));
        EXPECT_EQ(value, cases[i].value) << cases[i].text;
    }
}

TEST_F(PrefsStoreTest, OnlyRegularFilesAreRead) {
    PrefsStore store;
    EXPECT_FALSE(store.OpenFileForRead(path("none.ini")));
    EXPECT_FALSE(store.OpenFileForRead(dir));
    // Opening a FIFO for reading normally waits for a writer, and there is none here. The store
    // must refuse it without hanging.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(store.OpenFileForRead(path("fifo")));
}

TEST_F(PrefsStoreTest, WritingMakesFoldersAndAPrivateFile) {
    // None of these folders exists yet, so opening for writing has to make the whole chain.
    std::string file = path("a/b/Tavo/Tavo.ini");
    PrefsStore store;
    ASSERT_TRUE(store.OpenFileForWrite(file, "[Tavo Preferences]")) << store.ErrorText();
    EXPECT_TRUE(store.PutText("HelpPath", "/usr/share/doc"));
    EXPECT_TRUE(store.PutInt("tileSize", -30));
    // A line break inside a value would start a new line in the file, so either kind is refused.
    // The refusal does not end the write: FileName2 is still accepted and stored.
    EXPECT_FALSE(store.PutText("FileName0", "a\nb"));
    EXPECT_FALSE(store.PutText("FileName1", "a\rb"));
    EXPECT_TRUE(store.PutText("FileName2", "/home/u/a b=c.c"));
    // Nothing is in place until the write is finished.
    EXPECT_FALSE(plat::fileExists(file));
    ASSERT_TRUE(store.CloseWrite()) << store.ErrorText();
    EXPECT_EQ(
        readFile(file),
        "[Tavo Preferences]\nHelpPath=/usr/share/doc\ntileSize=-30\nFileName2=/home/u/a b=c.c\n");
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask keeps only the permission bits. The file is readable and writable by its owner
    // alone, and the folder made for it is closed to others too.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(path("a/b/Tavo").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(PrefsStoreTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    std::string file = path("Tavo.ini");
    writeFile(file, "[Tavo Preferences]\nHelpPath=/old\n");
    PrefsStore store;
    ASSERT_TRUE(store.OpenFileForWrite(file, "[Tavo Preferences]"));
    store.PutText("HelpPath", "/new");
    // Fails the last step, after the new text has been written elsewhere, so the old file must
    // still be whole.
    plat::injectFileFault(plat::FileStep::rename, EIO);
    EXPECT_FALSE(store.CloseWrite());
    // Cleared at once, so that the file work in the rest of the test does not meet the fault.
    plat::clearFileFaults();
    EXPECT_NE(store.ErrorText().find(file), std::string::npos) << store.ErrorText();
    EXPECT_EQ(readFile(file), "[Tavo Preferences]\nHelpPath=/old\n");
    // Lists the folder to show that the failed write left no temporary file beside the old one.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(dir))
        left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"Tavo.ini"});

    // A folder that cannot be made: a file stands where it would be.
    writeFile(path("plain"), "x");
    EXPECT_FALSE(store.OpenFileForWrite(path("plain/Tavo/Tavo.ini"), "[Tavo Preferences]"));
    EXPECT_NE(store.ErrorText().find("plain/Tavo"), std::string::npos) << store.ErrorText();
    // After a failed open there is nothing to write to, so both calls report failure instead of
    // appearing to succeed.
    EXPECT_FALSE(store.PutText("HelpPath", "/x"));
    EXPECT_FALSE(store.CloseWrite());
}

} // namespace
