// The C/C++ project editor driven through the headless screen: its pages, every list edited by
// clicks and keys, the fields it refuses at OK, and Cancel leaving the project and its file as
// they were.
#include <sys/stat.h>

#include "DialogScript.h"
#include "ProjectTestSupport.h"
#include "project/CppProjectDialog.h"
#include "project/ProjectSave.h"

namespace {

using dlgtest::DialogTest;
using dlgtest::Steps;
using namespace projtest;

// Runs the project editor with scripted clicks and keys and compares the project before and after.
// A test passes its steps to Edit, which queues them, opens the dialog and returns true when it
// was left by OK, false when it was cancelled. A step that opens a reply dialog or a notice is
// followed by one that answers it, so the order of the steps must match the dialogs that come up.
// The editor changes a copy, and the project takes it over at OK; what a page shows must therefore
// be recorded inside a step.
class CppProjectDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_FALSE(dir.path.empty());
        file = dir / "demo.tpj";
        // The files are empty because the tests need just their names. Two lie directly in the
        // project folder and two in src, which tells a search of the project folder from one that
        // goes deeper; obj/x.o makes the folder that the browse test picks.
        for (const char* name : {"top.c", "main.cpp", "src/a.c", "src/b.c", "obj/x.o"})
            writeFile(dir / name, "");
        dlgtest::fillSampleProject(p);
    }
    // The stored settings, which every test compares.
    std::string settings() { return maskStamps(p.fileText()); }
    bool Edit(Steps steps) {
        Script(std::move(steps));
        return EditCppProject(p, file, {});
    }
    bool PageShown(int page) { return plat::isVisible(Item(page)); }
    // A reply dialog is up: types the answer over its default and takes it.
    void Answer(const std::string& text) {
        Type(text);
        Key(plat::Key::Enter);
    }

    TempFolder dir;
    std::string file;
    CppProject p;
};

TEST_F(CppProjectDialogTest, TheTabsShowOnePageAtATimeAndFieldsKeepTheirEdits) {
    // Filled while the dialog is up and compared after it has closed, when its items can no longer
    // be asked.
    std::vector<bool> seen;
    std::string target;
    ASSERT_FALSE(Edit({[&] {
                           seen = {PageShown(pdNamesPage), PageShown(pdDefinesPage)};
                           Retype(pdTarget, "renamed");
                           Click(pdDefinesTab);
                       },
                       [&] {
                           for (int page : {pdNamesPage, pdFilesPage, pdPathsPage, pdLibrariesPage,
                                            pdDefinesPage, pdAdvancedPage})
                               seen.push_back(PageShown(page));
                           seen.push_back(plat::isVisible(Item(pdTarget)));
                           seen.push_back(plat::isVisible(Item(pdDefinesPool)));
                           Click(pdNamesTab);
                       },
                       [&] {
                           seen.push_back(PageShown(pdNamesPage));
                           // The tab buttons must agree with the page shown: the one in front
                           // reads 1, the one just left reads 0.
                           seen.push_back(Top()->GetValue(pdNamesTab) == 1 &&
                                          Top()->GetValue(pdDefinesTab) == 0);
                           target = plat::editText(Item(pdTarget));
                           Key(plat::Key::Esc);
                       }}));
    // In order: two pages at the start, six pages after the click on the Defines tab with just the
    // fifth shown, the target field hidden and the pool visible, then the Names page and its tab
    // state after going back.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, false, false, false, false, true, false, false,
                                       true, true, true}));
    EXPECT_EQ(target, "renamed");
    // The typed name survived the change of pages but went no further, since Esc closed the
    // dialog.
    EXPECT_EQ(p.targetFile, "demo");
}

TEST_F(CppProjectDialogTest, SourcesAreAddedSeveralAtATimeDeletedAndEdited) {
    std::vector<std::string> rows;
    ASSERT_TRUE(Edit({
        [&] { Click(pdFilesTab); },
        [&] { Click(pdAddSource); },
        // The file dialog comes back after each choice, in the folder of the last one.
        [&] { Answer("src/b.c"); },
        [&] { Answer("b.c"); }, // already there: a notice says so
        [&] { Key(plat::Key::Enter); },
        [&] { Answer(dir / "top.c"); },
        [&] { Key(plat::Key::Esc); },
        [&] {
            // The rows are taken before the deletion, so that they show the result of the adding
            // steps alone.
            rows = ListRows(pdSources);
            ClickRow(pdSources, 0);
        },
        [&] { Click(pdDelSource); },
        [&] {
            // With main.cpp deleted, row 0 is now ./src/a.c, and this is the entry that becomes
            // ./src/c.c. No such file exists on disk; an edited entry is taken as typed.
            ClickRow(pdSources, 0);
            Click(pdEditSource);
        },
        [&] { Answer("./src/c.c"); },
        [&] { Click(pdAddC); }, // top.c is there already; nothing more, and no notice
        [&] { Click(zuIdOk); },
    }));
    // However a file was chosen, it is stored relative to the project: src/b.c gets a leading
    // "./", and the full path of top.c shrinks to its bare name.
    EXPECT_EQ(rows, (std::vector<std::string>{"main.cpp", "./src/a.c", "./src/b.c", "top.c"}));
    EXPECT_EQ(p.sourceFiles.items(), (std::vector<std::string>{"./src/c.c", "./src/b.c", "top.c"}));
    // The sources from src leave the include paths as they were, with ./src listed once.
    EXPECT_EQ(p.includeDirs.items(), std::vector<std::string>{"./src"});
    EXPECT_TRUE(p.changed);
}

TEST_F(CppProjectDialogTest, AddAllOfAnExtensionTakesTheProjectFolderOnly) {
    // Starting from an empty list shows that what is there at the end came from the two buttons.
    p.sourceFiles.clearAll();
    std::string notice;
    ASSERT_TRUE(Edit({[&] { Click(pdFilesTab); }, [&] { Click(pdAddC); }, [&] { Click(pdAddCpp); },
                      [&] { Click(pdAddCpp); },
                      [&] {
                          ::unlink((dir / "top.c").c_str());
                          // The folder now holds no .c file at all, and this is what brings the
                          // notice. The second click on the .cpp button found main.cpp already
                          // listed and stayed silent.
                          Click(pdAddC);
                      },
                      [&] {
                          notice = plat::dialogItemText(Top()->Handle(), 92);
                          Key(plat::Key::Enter);
                      },
                      [&] { Click(zuIdOk); }}));
    EXPECT_EQ(notice, "No files added.");
    // top.c keeps its entry although its file has been deleted, and src/a.c and src/b.c were not
    // picked up.
    EXPECT_EQ(p.sourceFiles.items(), (std::vector<std::string>{"top.c", "main.cpp"}));
}

TEST_F(CppProjectDialogTest, PathsAreAddedEditedDeletedAndBrowsed) {
    std::string notice, objAfterCancel;
    ASSERT_TRUE(Edit({
        [&] { Click(pdPathsTab); },
        [&] { Click(pdAddInclude); },
        [&] { Answer("inc"); },
        [&] { Click(pdAddInclude); },
        [&] { Answer("inc"); },
        [&] {
            // The text has to be read before Enter closes the notice. The refused second "inc"
            // leaves a single entry in the list.
            notice = plat::dialogItemText(Top()->Handle(), 92);
            Key(plat::Key::Enter);
        },
        [&] {
            ClickRow(pdIncludeDirs, 0);
            Click(pdEditInclude);
        },
        [&] { Answer("./include"); },
        [&] { Click(pdAddLibDir); },
        [&] { Answer("lib\\x"); },
        [&] {
            // The list is now /opt/lib and the new entry, so deleting row 0 leaves the new one,
            // whose backslash was stored as a slash.
            ClickRow(pdLibraryDirs, 0);
            Click(pdDelLibDir);
        },
        [&] { Click(pdBrowseObj); },
        [&] { Key(plat::Key::Esc); }, // a cancelled browse keeps the field
        [&] {
            objAfterCancel = plat::editText(Item(pdObjDir));
            Click(pdBrowseObj);
        },
        [&] { Answer("obj/anything"); },
        [&] { Click(zuIdOk); },
    }));
    EXPECT_EQ(notice, "Path already added for this Project");
    EXPECT_EQ(objAfterCancel, ".");
    EXPECT_EQ(p.includeDirs.items(), (std::vector<std::string>{"./include", "inc"}));
    EXPECT_EQ(p.libraryDirs.items(), std::vector<std::string>{"lib/x"});
    // The browse takes the folder of the chosen name and drops the last part. No file called
    // "anything" exists in obj, and the folder is stored with its full path.
    EXPECT_EQ(p.objDir, dir / "obj");
}

TEST_F(CppProjectDialogTest, LibrariesAreAddedMovedAndRefusedTwice) {
    std::string notice;
    ASSERT_TRUE(Edit({
        [&] { Click(pdLibrariesTab); },
        [&] { Click(pdAddLibrary); },
        [&] { Answer("/usr/lib/libz.a"); },
        [&] { Click(pdAddLibrary); },
        [&] { Answer("m"); },
        [&] {
            notice = plat::dialogItemText(Top()->Handle(), 92);
            Key(plat::Key::Enter);
        },
        [&] {
            // The list is m, pthread and the new library. Two moves up bring the new one from row
            // 2 to row 0, giving new, m, pthread; the third has nowhere to go.
            ClickRow(pdLibraries, 2);
            Click(pdLibraryUp);
        },
        [&] { Click(pdLibraryUp); },
        [&] { Click(pdLibraryUp); }, // at the top: nothing moves
        [&] {
            // Row 1 is m by now. Moving it down gives new, pthread, m, so the deletion of row 2
            // that follows removes m.
            ClickRow(pdLibraries, 1);
            Click(pdLibraryDown);
        },
        [&] {
            ClickRow(pdLibraries, 2);
            Click(pdDelLibrary);
        },
        [&] {
            // The library added by its path is in row 0 and gets the text "z", which is why the
            // final list cannot tell how the path itself was stored.
            ClickRow(pdLibraries, 0);
            Click(pdEditLibrary);
        },
        [&] { Answer("z"); },
        [&] { Click(zuIdOk); },
    }));
    EXPECT_EQ(notice, "Library already selected for this Project");
    EXPECT_EQ(p.libraryFiles.items(), (std::vector<std::string>{"z", "pthread"}));
}

TEST_F(CppProjectDialogTest, DefinesGoFromThePoolIntoUseAndOut) {
    ASSERT_TRUE(Edit({
        [&] { Click(pdDefinesTab); },
        [&] { Click(pdAddDefine); },
        [&] { Answer("-DC"); },
        [&] { Click(pdUseDefine); }, // the new entry is selected
        [&] {
            // The active list grows from -DB to -DB, -DC with the step before, and to -DB, -DC,
            // -DA=1 with this one.
            ClickRow(pdDefinesPool, 0);
            Click(pdUseDefine);
        },
        [&] {
            // This takes -DB out of use but leaves it in the pool, where the next step edits it.
            ClickRow(pdDefines, 0);
            Click(pdDelActiveDefine);
        },
        [&] {
            ClickRow(pdDefinesPool, 1);
            Click(pdEditDefine);
        },
        [&] { Answer("-DB=2"); },
        [&] {
            // -DA=1 leaves the pool while it is in use. The two lists are independent, so it stays
            // among the active definitions.
            ClickRow(pdDefinesPool, 0);
            Click(pdDelPoolDefine);
        },
        [&] { Click(zuIdOk); },
    }));
    EXPECT_EQ(p.definesPool.items(), (std::vector<std::string>{"-DB=2", "-DC"}));
    EXPECT_EQ(p.defines.items(), (std::vector<std::string>{"-DC", "-DA=1"}));
}

TEST_F(CppProjectDialogTest, UserMakeLinesAreAddedEditedAndDeleted) {
    ASSERT_TRUE(Edit({
        [&] { Click(pdAdvancedTab); },
        [&] { Click(pdAddOption); },
        [&] { Answer("LEVEL = 2"); },
        [&] {
            // Row 0 is the sample's CFLAGS2 line; the line added before it in the script went to
            // the end of the list.
            ClickRow(pdOptions, 0);
            Click(pdEditOption);
        },
        [&] { Answer("CFLAGS3 = -y"); },
        [&] { Click(pdAddTarget); },
        [&] { Answer("run:\\t./demo"); },
        [&] {
            ClickRow(pdTargets, 0);
            Click(pdDelTarget);
        },
        [&] { Retype(pdCtagsArgs, "-R ."); },
        [&] { Click(zuIdOk); },
    }));
    EXPECT_EQ(p.userMakefileOptions.items(),
              (std::vector<std::string>{"CFLAGS3 = -y", "LEVEL = 2"}));
    // The backslash and the t are two typed characters and are stored as such, not turned into a
    // tab.
    EXPECT_EQ(p.userTargets.items(), std::vector<std::string>{"run:\\t./demo"});
    EXPECT_EQ(p.ctagsArgs, "-R .");
}

// Whatever was changed on a page, Esc or the close box leaves the project and its file exactly
// as they were.
TEST_F(CppProjectDialogTest, CancelAfterChangesOnEveryPageRestoresTheProject) {
    // The fixture merely chooses the file's name, so the project has to be saved before the test
    // can see whether the editor touches the file.
    ASSERT_EQ(saveWholeFile(file, p.fileText(), nullptr), 1);
    std::string fileBefore = readFile(file), before = settings();
    struct stat st;
    // The time of the last change is kept too, because a file rewritten with the same bytes would
    // pass a comparison of contents.
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    struct Case {
        const char* page;
        int tab;
        std::function<void()> change;
    };
    // The changes rely on the sample project having a row 0 in each list used here. On the Defines
    // page that row is -DA=1, which is not yet in use, so using it really alters the active list.
    const Case cases[] = {
        {"Names", pdNamesTab, [&] { Retype(pdCFlags, "-O2"); }},
        {"Files", pdFilesTab, [&] { ClickRow(pdSources, 0), Click(pdDelSource); }},
        {"Paths", pdPathsTab,
         [&] { Retype(pdBinDir, "bin"), ClickRow(pdIncludeDirs, 0), Click(pdDelInclude); }},
        {"Libraries", pdLibrariesTab, [&] { ClickRow(pdLibraries, 0), Click(pdLibraryDown); }},
        {"Defines", pdDefinesTab, [&] { ClickRow(pdDefinesPool, 0), Click(pdUseDefine); }},
        {"Advanced", pdAdvancedTab,
         [&] { Retype(pdDebugArgs, "-q"), ClickRow(pdOptions, 0), Click(pdDelOption); }},
    };
    // Whether the dialog holds a change: in its copy's lists or in a field typed into.
    auto dirty = [&] {
        // The cast holds only while the editor itself is the innermost dialog, so this must not be
        // called with a reply or a notice open. Text in a field is compared apart from the copy,
        // which need not have it before OK.
        CppProject edited = static_cast<const projectDialog*>(Top())->Edited();
        return edited.fileText() != p.fileText() || Top()->GetTextString(pdCFlags) != p.cFlags ||
               Top()->GetTextString(pdBinDir) != p.binDir ||
               Top()->GetTextString(pdDebugArgs) != p.debugSwitches;
    };
    for (const Case& c : cases) {
        for (bool closeBox : {false, true}) {
            // Guards against an empty success: if a click had missed its target, the project would
            // be unchanged anyway and the checks on Cancel would prove nothing.
            bool changedThere = false;
            EXPECT_FALSE(Edit({[&] { Click(c.tab); }, [&] { c.change(); },
                               [&] {
                                   // Has to come before the dialog is closed, because it reads the
                                   // open editor.
                                   changedThere = dirty();
                                   if (closeBox)
                                       hb->injectClose(Top()->Handle());
                                   else
                                       Key(plat::Key::Esc);
                               }}))
                << c.page;
            EXPECT_TRUE(changedThere) << c.page;
            EXPECT_EQ(settings(), before) << c.page;
            EXPECT_FALSE(p.changed) << c.page;
        }
    }
    struct stat after;
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(readFile(file), fileBefore);
    EXPECT_EQ(after.st_mtim.tv_nsec, st.st_mtim.tv_nsec);
}

TEST_F(CppProjectDialogTest, OkOnAnUnchangedProjectLeavesItUnchanged) {
    std::string before = settings();
    // OK, not Enter: Enter would press the tab button that has the focus.
    EXPECT_TRUE(Edit({[&] { Click(pdLibrariesTab); }, [&] { Click(zuIdOk); }}));
    EXPECT_EQ(settings(), before);
    EXPECT_FALSE(p.changed);
    // A field typed back to what it was is no change either.
    EXPECT_TRUE(Edit({[&] { Retype(pdTarget, "other"); }, [&] { Retype(pdTarget, "demo"); },
                      [&] { Click(zuIdOk); }}));
    // The flag depends on whether the values differ in the end, not on whether something was typed
    // on the way.
    EXPECT_FALSE(p.changed);
}

// A text the makefile or a command line could not take, typed or read from a hand-edited
// project file, keeps the editor open on its page with a notice naming the field or entry; a
// text over the limit is refused whole, never cut.
TEST_F(CppProjectDialogTest, FieldsTheMakefileCannotHoldAreRefusedAtOkNamingThem) {
    // A case gives either setUp or a field with its text. Values put straight into the project
    // reach the editor without being typed, as they would from a file.
    struct Case {
        std::function<void(CppProject&)> setUp; // what the project holds when the editor opens
        int field;                              // or the field typed into
        std::string typed;
        int page;
        std::string message;
    };
    const std::string tail = ", which a makefile cannot take.";
    // The length case sits just over the limit: 1024 characters against 1023 allowed. The ctags
    // arguments have a message of their own because they go to a command line, while the other
    // forbidden characters are refused for the makefile's sake.
    const Case cases[] = {
        {nullptr, pdTarget, "my prog", pdNamesPage,
         "The field \"Target File Name\" holds a blank" + tail},
        {nullptr, pdTarget, "", pdNamesPage, "The field \"Target File Name\" is empty."},
        {nullptr, pdMakefile, "make'file", pdNamesPage,
         "The field \"Makefile Name\" holds a quote" + tail},
        {nullptr, pdLinkerFlags, "-s # strip", pdNamesPage,
         "The field \"Linker Flags\" holds a '#'" + tail},
        {[](CppProject& q) { q.cFlags = std::string(1024, 'O'); }, 0, "", pdNamesPage,
         "The field \"Compiler Flags\" holds 1024 characters; it takes at most 1023."},
        {[](CppProject& q) { q.objDir = "o;d"; }, 0, "", pdPathsPage,
         "The field \"Obj path\" holds ';'" + tail},
        {[](CppProject& q) { q.sourceFiles.append("./src/50%.c"); }, 0, "", pdFilesPage,
         "The entry \"./src/50%.c\" of \"Source Files\" holds '%'" + tail},
        {[](CppProject& q) { q.includeDirs.append("my inc"); }, 0, "", pdPathsPage,
         "The entry \"my inc\" of \"Include Paths\" holds a blank" + tail},
        {[](CppProject& q) { q.libraryFiles.append("x\"y"); }, 0, "", pdLibrariesPage,
         "The entry \"x\"y\" of \"Library Files\" holds a quote" + tail},
        {[](CppProject& q) { q.defines.append("-DA B"); }, 0, "", pdDefinesPage,
         "The entry \"-DA B\" of \"Active Definitions\" holds a blank" + tail},
        {[](CppProject& q) { q.ctagsArgs = "-R\x01"; }, 0, "", pdAdvancedPage,
         "The field \"ctags args\" holds a control character, which a command line cannot take."},
        {[](CppProject& q) { q.userTargets.append("all:\x01"); }, 0, "", pdAdvancedPage,
         "The entry \"all:\x01\" of \"User Target Options\" holds a control character" + tail},
    };
    for (const Case& c : cases) {
        // The bad value a case puts into the project is still there after Cancel, so the next case
        // must start from a fresh sample or it could be refused for the wrong reason.
        p = CppProject();
        dlgtest::fillSampleProject(p);
        if (c.setUp) c.setUp(p);
        // Taken after setUp, since the project has to come out with its bad value intact: a
        // refusal corrects nothing.
        std::string before = settings();
        std::string notice;
        bool onPage = false, open = false;
        EXPECT_FALSE(Edit({[&] {
                               // With field 0 nothing is typed, but the step still runs, so one
                               // script serves both kinds of case.
                               if (c.field) Retype(c.field, c.typed);
                           },
                           [&] { Click(zuIdOk); },
                           [&] {
                               notice = plat::dialogItemText(Top()->Handle(), 92);
                               Key(plat::Key::Enter);
                           },
                           [&] {
                               // The title shows that the innermost dialog is the editor again,
                               // which means the refused OK did not close it.
                               open = TopTitle() == projectDialog::title;
                               // No step clicks a tab, so a page other than Names can be in front
                               // only because the refusal turned to the page with the fault.
                               onPage = PageShown(c.page);
                               Key(plat::Key::Esc);
                           }}))
            << c.message;
        EXPECT_EQ(notice, c.message);
        EXPECT_TRUE(open) << c.message;
        EXPECT_TRUE(onPage) << c.message;
        EXPECT_EQ(settings(), before) << c.message;
    }
}

} // namespace
