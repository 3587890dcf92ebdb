// The Java project editor driven through the headless screen: switches taken from the pools,
// Cancel on every page, and texts over the field's size refused rather than cut.
#include "DialogScript.h"
#include "ProjectTestSupport.h"
#include "project/JavaProjectDialog.h"

namespace {

using dlgtest::DialogTest;
using dlgtest::Steps;
using projtest::maskStamps;

// Plays scripted clicks and keys against the open Java project dialog and then looks at the
// project p, the changed flag and what the steps read from the screen. Edit queues the steps and
// opens the dialog; the last step must close it, with OK for true or Esc for false. A step that
// opens a prompt is followed by one that answers it. The three pages of switches share control
// numbers such as jdPool, and the bases below select the page: C + jdPool is the compiler's pool.
constexpr int C = jdCompilerPage, I = jdInterpreterPage, D = jdDebuggerPage;

class JavaProjectDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        p.reset("Hello", JavaProject::consoleApplication);
    }
    bool Edit(Steps steps, bool* changed = nullptr) {
        // The steps have to be queued first, since EditJavaProject does not return until one of
        // them has closed the dialog.
        Script(std::move(steps));
        return EditJavaProject(p, {}, changed);
    }
    void Answer(const std::string& text) {
        Type(text);
        Key(plat::Key::Enter);
    }
    // The stamps are masked so that texts written at different moments can be compared.
    std::string settings() const { return maskStamps(p.fileText()); }
    JavaProject p;
};

TEST_F(JavaProjectDialogTest, SwitchesAreTakenFromThePoolWithoutTheirDescription) {
    bool changed = false;
    std::vector<std::string> poolRows;
    ASSERT_TRUE(Edit({[&] { Click(jdCompilerTab); }, [&] { Click(C + jdAddSwitch); },
                      [&] { Answer("-Xlint (all warnings)"); },
                      [&] { Click(C + jdUseSwitch); }, // the new entry is selected
                      [&] { Click(C + jdAddSwitch); }, [&] { Answer("-Werror"); },
                      [&] { Click(C + jdUseSwitch); },
                      [&] {
                          // Row 0 supplies -g, so the list in use is now -Xlint, -Werror, -g.
                          ClickRow(C + jdPool, 0);
                          Click(C + jdUseSwitch);
                      },
                      [&] {
                          // Row 1 in use is -Werror. Taking it out of use leaves -Xlint and -g,
                          // while its entry in the pool stays.
                          ClickRow(C + jdInUse, 1);
                          Click(C + jdDelInUse);
                      },
                      [&] {
                          ClickRow(C + jdPool, 1);
                          Click(C + jdEditSwitch);
                      },
                      [&] { Answer("-g:lines (Lines only)"); },
                      [&] {
                          ClickRow(C + jdPool, 2);
                          Click(C + jdDelSwitch);
                      },
                      [&] {
                          // The rows must be read before OK, while the dialog and its list still
                          // exist.
                          poolRows = ListRows(C + jdPool);
                          Click(zuIdOk);
                      }},
                     &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(p.compilerOptions.items(), (std::vector<std::string>{"-Xlint", "-g"}));
    // Six default switches and two added ones, less the one deleted, make 7; the deletion at row 2
    // moves -Werror from index 7 to 6.
    EXPECT_EQ(poolRows.size(), 7u);
    EXPECT_EQ(p.compilerOptionsPool.at(1), "-g:lines (Lines only)");
    EXPECT_EQ(p.compilerOptionsPool.at(6), "-Werror");
    // The description is cut off at the parenthesis even when no blank stands before it.
    EXPECT_EQ(JavaProjectDialog::bareSwitch("-O(x)"), "-O");
}

TEST_F(JavaProjectDialogTest, TheInterpreterAndDebuggerPagesEditTheirOwnLists) {
    ASSERT_TRUE(Edit({[&] { Click(jdInterpreterTab); },
                      [&] {
                          ClickRow(I + jdPool, 0);
                          Click(I + jdUseSwitch);
                      },
                      [&] { Click(jdDebuggerTab); }, [&] { Click(D + jdAddSwitch); },
                      [&] { Answer("-verbose"); }, [&] { Click(D + jdUseSwitch); },
                      [&] { Click(zuIdOk); }}));
    EXPECT_EQ(p.interpreterOptions.items(), std::vector<std::string>{"-verbose"});
    EXPECT_EQ(p.debuggerCommand(), "jdb -verbose");
    // The pages differ only in the base of their control numbers, so a switch that landed in the
    // wrong page's list would show here.
    EXPECT_TRUE(p.compilerOptions.empty());
}

TEST_F(JavaProjectDialogTest, CancelAfterChangesOnEveryPageRestoresTheProject) {
    std::string before = settings();
    struct Case {
        int tab;
        std::function<void()> change;
    };
    // One change for each page, of both kinds: the compiler and interpreter cases alter a list,
    // the others type into a field.
    const Case cases[] = {
        {jdMainTab, [&] { Retype(jdClassPath, "lib"); }},
        {jdFilesTab, [&] { Retype(jdSourceDir, "src"); }},
        {jdCompilerTab, [&] { ClickRow(C + jdPool, 0), Click(C + jdUseSwitch); }},
        {jdInterpreterTab, [&] { ClickRow(I + jdPool, 0), Click(I + jdDelSwitch); }},
        {jdDebuggerTab, [&] { Retype(D + jdTool, "gdb"); }},
    };
    // Whether the dialog holds a change: in its copy's lists or in a field typed into.
    auto dirty = [&] {
        // Valid only inside a step, while the Java dialog itself is on top; with a prompt above it
        // the cast would name the wrong type.
        const JavaProject& edited = static_cast<const JavaProjectDialog*>(Top())->Edited();
        return edited.fileText() != p.fileText() ||
               Top()->GetTextString(jdClassPath) != p.classPath ||
               Top()->GetTextString(jdSourceDir) != p.sourceDir ||
               Top()->GetTextString(D + jdTool) != p.debugger;
    };
    for (const Case& c : cases) {
        // Starts as true, so the false expected below must have been set by the dialog.
        bool changed = true, changedThere = false;
        EXPECT_FALSE(Edit({[&] { Click(c.tab); }, [&] { c.change(); },
                           [&] {
                               // Noted before Esc, because a change that never took effect would
                               // otherwise pass as one that was restored.
                               changedThere = dirty();
                               Key(plat::Key::Esc);
                           }},
                          &changed))
            << c.tab;
        EXPECT_TRUE(changedThere) << c.tab;
        EXPECT_FALSE(changed);
        EXPECT_EQ(settings(), before) << c.tab;
    }
    bool changed = true;
    // OK without an edit still returns true; only the flag tells the caller that there is nothing
    // to save.
    EXPECT_TRUE(Edit({[&] { Click(zuIdOk); }}, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(settings(), before);
}

// The fields hold 255 characters: a longer text is refused with a notice naming the field and
// never cut into a shorter class path.
TEST_F(JavaProjectDialogTest, ATextOverTheFieldSizeIsRefusedNotCut) {
    std::string notice;
    bool onPage = false;
    // One character more than the field takes.
    const std::string longPath(256, 'x');
    // OK is pressed on the files page, away from the field at fault. After the notice is closed
    // the dialog must still be open and show the main page, where the class path is; Esc then
    // leaves it.
    EXPECT_FALSE(Edit({[&] { Retype(jdClassPath, longPath); }, [&] { Click(jdFilesTab); },
                       [&] { Click(zuIdOk); },
                       [&] {
                           notice = plat::dialogItemText(Top()->Handle(), 92);
                           Key(plat::Key::Enter);
                       },
                       [&] {
                           onPage = plat::isVisible(Item(jdMainPage));
                           Key(plat::Key::Esc);
                       }}));
    EXPECT_EQ(notice, "The field \"CLASSPATH\" holds 256 characters; it takes at most 255.");
    EXPECT_TRUE(onPage);
    EXPECT_EQ(p.classPath, JavaProject::none);
}

} // namespace
