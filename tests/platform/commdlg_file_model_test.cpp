// The file dialog's folder model: filters, listing order, hidden files and the acceptance rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/commdlg/FileDialog.h"

namespace {

namespace fs = std::filesystem;
using plat::FileAccept;
using plat::FileDialogModel;
using plat::FileDialogOptions;

// A fixture folder: src/ with a few files and a hidden one, sub folders b/ and a/, a hidden
// folder, and a file whose name starts like a folder's.
class FileModelTest : public ::testing::Test {
protected:
    // Builds the tree afresh for each test under a name with the process id, after removing any
    // leftover, so the exact listings below can't pick up stray files.
    void SetUp() override {
        root = fs::temp_directory_path() / ("commdlg-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "src" / "b");
        fs::create_directories(root / "src" / "a");
        fs::create_directories(root / "src" / ".git");
        for (const char* f : {"main.c", "util.h", "notes.txt", "Makefile", ".hidden.c", "b.c"})
            std::ofstream(root / "src" / f) << "x";
    }
    void TearDown() override { fs::remove_all(root); }

    // Starts in src with the other options at their defaults; tests set the rule they are about on
    // the returned copy before building a model from it.
    FileDialogOptions options(const std::string& filters) {
        FileDialogOptions o;
        o.initialFolder = (root / "src").string();
        o.filters = plat::parseFilters(filters);
        return o;
    }
    std::string src(const std::string& name) { return (root / "src" / name).string(); }

    // Flattens the entries to strings in listing order, with a slash before folders: the parent
    // entry reads "/..", and folder b can't be confused with a file of that name.
    static std::vector<std::string> names(const FileDialogModel& m) {
        std::vector<std::string> out;
        for (const auto& e : m.entries())
            out.push_back((e.folder ? "/" : "") + e.name);
        return out;
    }

    fs::path root;
};

// Text is read as pairs of description and patterns split by bars, with semicolons between
// patterns. A pair with no usable pattern is dropped: "Empty| ; |Java|*.java" leaves just Java. If
// nothing is left, one filter for all files stands in, so the result is not empty.
TEST(FileFilters, ParsesPairsBarePatternsAndBadInput) {
    using F = plat::FileFilter;
    struct Case {
        const char* text;
        std::vector<F> want;
    } cases[] = {
        {"C files (*.c)|*.c;*.h|All|*", {{"C files (*.c)", {"*.c", "*.h"}}, {"All", {"*"}}}},
        {"*.c;*.h", {{"*.c;*.h", {"*.c", "*.h"}}}},
        {"|*.java", {{"*.java", {"*.java"}}}}, // no description: the patterns stand in
        {"Empty| ; |Java|*.java", {{"Java", {"*.java"}}}},
        {"", {{"All files (*)", {"*"}}}},
        {"Dangling|", {{"All files (*)", {"*"}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::parseFilters(c.text), c.want) << c.text;
    // Each pattern becomes a filter of its own, described by itself. An empty list still gives one
    // filter, which leaves index 0 valid.
    EXPECT_EQ(plat::filtersFromPatterns({"*", "*.java"}),
              (std::vector<F>{{"*", {"*"}}, {"*.java", {"*.java"}}}));
    EXPECT_EQ(plat::filtersFromPatterns({}).size(), 1u);
}

// A pattern must cover the whole name, so *.c refuses main.cpp, and case counts, so Make* refuses
// makefile. The pattern *.* also takes names without a dot.
TEST(FileFilters, Matches) {
    plat::FileFilter c{"C", {"*.c", "Make*"}};
    EXPECT_TRUE(plat::filterMatches(c, "main.c"));
    EXPECT_TRUE(plat::filterMatches(c, "Makefile"));
    EXPECT_FALSE(plat::filterMatches(c, "main.cpp"));
    EXPECT_FALSE(plat::filterMatches(c, "makefile"));
    EXPECT_TRUE(plat::filterMatches({"all", {"*.*"}}, "README"));
}

TEST_F(FileModelTest, ListsFoldersFirstHidesHiddenAndFilters) {
    FileDialogModel m(options("C|*.c;*.h|Text|*.txt|All|*"));
    // Filters apply to files alone; the folders stay in the list whichever filter is chosen.
    EXPECT_EQ(names(m), (std::vector<std::string>{"/..", "/a", "/b", "b.c", "main.c", "util.h"}));
    ASSERT_TRUE(m.setFilterIndex(1));
    EXPECT_EQ(names(m), (std::vector<std::string>{"/..", "/a", "/b", "notes.txt"}));
    // Three filters make 0 to 2 the valid range. Index 3 is refused and the current choice, 1,
    // stays.
    EXPECT_FALSE(m.setFilterIndex(3));
    EXPECT_EQ(m.filterIndex(), 1);

    FileDialogOptions o = options("*");
    o.showHidden = true;
    o.filterIndex = 7; // out of range: the first filter
    FileDialogModel all(o);
    EXPECT_EQ(all.filterIndex(), 0);
    // Names sort by character code within folders and within files: the dot comes before capitals
    // and capitals before small letters, so .hidden.c, Makefile, b.c.
    EXPECT_EQ(names(all),
              (std::vector<std::string>{"/..", "/.git", "/a", "/b", ".hidden.c", "Makefile", "b.c",
                                        "main.c", "notes.txt", "util.h"}));
}

// One model is walked through the steps, so each relative path depends on the folder that the
// earlier calls left.
TEST_F(FileModelTest, EnterOnFoldersAndTypedPaths) {
    FileDialogModel m(options("*.c"));
    EXPECT_EQ(m.accept("b"), FileAccept::OpenedFolder); // the folder b, not the file b.c
    EXPECT_EQ(m.folder(), src("b"));
    EXPECT_EQ(m.activate({"..", true}), FileAccept::OpenedFolder);
    EXPECT_EQ(m.folder(), (root / "src").string());
    // An absolute path replaces the current folder, and its dot parts are resolved: src/./a/../b
    // ends in src/b.
    EXPECT_EQ(m.accept(root.string() + "/src/./a/../b"), FileAccept::OpenedFolder);
    EXPECT_EQ(m.folder(), src("b"));
    // Resolved against src/b, so it names src/main.c. Choosing a file does not move the model out
    // of src/b.
    EXPECT_EQ(m.accept("../main.c"), FileAccept::Chosen);
    EXPECT_EQ(m.path(), src("main.c"));
    EXPECT_EQ(m.accept("   "), FileAccept::Empty);
    EXPECT_EQ(m.accept("nowhere/x.c"), FileAccept::FolderNotFound);

    // A typed pattern filters the listing until another filter is chosen.
    EXPECT_EQ(m.accept("../*.h"), FileAccept::OpenedFolder);
    // The folder part is entered and the rest becomes the pattern. Going up one level reaches src
    // because the chosen file and the two refused inputs before it left the folder at src/b.
    EXPECT_EQ(m.folder(), (root / "src").string());
    EXPECT_EQ(names(m), (std::vector<std::string>{"/..", "/a", "/b", "util.h"}));
    // Index 0 was already the current one; setting it again is still enough to drop the typed
    // pattern.
    m.setFilterIndex(0);
    EXPECT_EQ(names(m).back(), "main.c");
}

TEST_F(FileModelTest, InitialNameWithFolderAndUnreadableFolders) {
    FileDialogOptions o = options("*");
    // A folder in the initial name wins over initialFolder, and just the last part is left as the
    // text to show.
    o.initialName = src("a") + "/new.c";
    FileDialogModel m(o);
    EXPECT_EQ(m.folder(), src("a"));
    EXPECT_EQ(m.initialText(), "new.c");
    // A folder that can't be opened is refused and the model stays where it was.
    EXPECT_FALSE(m.setFolder("missing"));
    EXPECT_EQ(m.folder(), src("a"));

    o.initialFolder = (root / "gone").string();
    o.initialName = "x.c";
    EXPECT_EQ(FileDialogModel(o).folder(), "/"); // a missing start folder falls back to the root
    FileDialogModel top(o);
    EXPECT_EQ(top.up(), 0);
    EXPECT_EQ(names(top).front().front(), '/'); // no ".." entry at the root, but folders
    EXPECT_NE(names(top).front(), "/..");
}

TEST_F(FileModelTest, OpenRulesMustExistAndCreatePrompt) {
    FileDialogOptions o = options("*");
    o.mustExist = true;
    FileDialogModel open(o);
    EXPECT_EQ(open.accept("missing.c"), FileAccept::NotFound);
    EXPECT_EQ(open.accept("main.c"), FileAccept::Chosen);

    // The create question is asked with mustExist off; with it on, a missing file was refused
    // above.
    o.mustExist = false;
    o.createPrompt = true;
    FileDialogModel create(o);
    EXPECT_EQ(create.accept("new.c"), FileAccept::AskCreate);
    EXPECT_EQ(create.confirm(false), FileAccept::Declined);
    EXPECT_EQ(create.confirm(true), FileAccept::Declined); // the question is gone once answered
    // The earlier answer used up the question, so the name has to be accepted again before confirm
    // can choose it.
    EXPECT_EQ(create.accept("new.c"), FileAccept::AskCreate);
    EXPECT_EQ(create.confirm(true), FileAccept::Chosen);
    EXPECT_EQ(create.path(), src("new.c"));
}

TEST_F(FileModelTest, SaveRulesOverwritePromptAndFolderOnly) {
    FileDialogOptions o = options("*");
    o.save = true;
    o.overwritePrompt = true;
    FileDialogModel save(o);
    EXPECT_EQ(save.accept("main.c"), FileAccept::AskOverwrite);
    EXPECT_EQ(save.confirm(true), FileAccept::Chosen);
    EXPECT_EQ(save.path(), src("main.c"));
    EXPECT_EQ(save.accept("fresh.c"), FileAccept::Chosen);
    // Activating a file in the list goes through the same overwrite rule as typing its name.
    EXPECT_EQ(save.activate({"util.h", false}), FileAccept::AskOverwrite);

    // Saving and the overwrite prompt stay switched on here, to show that folder mode asks
    // nothing.
    o.folderOnly = true;
    FileDialogModel folder(o);
    EXPECT_EQ(names(folder), (std::vector<std::string>{"/..", "/a", "/b"}));
    // The answer is the folder part of the path; x.cpp does not exist and does not matter.
    EXPECT_EQ(folder.accept("a/x.cpp"), FileAccept::Chosen); // no prompt, the folder is the answer
    EXPECT_EQ(folder.path(), src("a"));
    // Empty text is refused in file mode but here means the current folder. That is still src,
    // since the answer before it did not move the model.
    EXPECT_EQ(folder.accept(""), FileAccept::Chosen);
    EXPECT_EQ(folder.path(), (root / "src").string());
}

} // namespace
