// The new C/C++ project dialog driven through the headless screen: its defaults, the choices it
// hands to the project, the compiler preference, and the target names it refuses.
#include "DialogScript.h"
#include "ProjectTestSupport.h"
#include "project/CppProject.h"
#include "project/CppProjectDialog.h"
#include "project/NewProjectDialog.h"

namespace {

using dlgtest::DialogTest;

class NewProjectDialogTest : public DialogTest {
protected:
    // The settings a test compares, in one text.
    static std::string settings(CppProject& p) { return projtest::maskStamps(p.fileText()); }
};

TEST_F(NewProjectDialogTest, OkWithTheDefaultsGivesAReleaseGuiProjectWithoutWindowsFlags) {
    CppProject p;
    Script({[&] {
        EXPECT_EQ(TopTitle(), "New C/C++ Project");
        // The target field has the focus; Enter there is OK.
        Type("demo");
        Key(plat::Key::Enter);
    }});
    ASSERT_TRUE(NewCppProject(p, 1, {}));
    EXPECT_EQ(p.compilerName, "g++");
    EXPECT_EQ(p.cFlags, "-O");
    EXPECT_EQ(p.linkerFlags, "-s");
    EXPECT_EQ(p.debugSwitches, "-nw");
    EXPECT_EQ(p.homeZu, "");
    EXPECT_EQ(p.targetFile, "demo");
    EXPECT_TRUE(p.libraryFiles.empty());
    EXPECT_TRUE(p.changed);
}

TEST_F(NewProjectDialogTest, TheClickedChoicesReachTheProject) {
    CppProject p;
    Script({[&] {
        Click(npCOnly);
        Click(npConsole);
        Click(npDebug);
        Click(npTarget);
        Type("tool");
        Click(zuIdOk);
    }});
    ASSERT_TRUE(NewCppProject(p, 1, {}));
    EXPECT_EQ(p.compilerName, "gcc");
    EXPECT_EQ(p.cFlags, "-g");
    EXPECT_EQ(p.linkerFlags, "");
    EXPECT_EQ(p.targetFile, "tool");
}

TEST_F(NewProjectDialogTest, TheZuLibrariesExcludeEachOther) {
    CppProject p;
    std::vector<int> seen;
    auto look = [&] {
        seen.push_back(Top()->GetValue(npZuStatic));
        seen.push_back(Top()->GetValue(npZuDll));
    };
    // Clicks are handled once a step returns, so each look is a step of its own.
    Script({[&] { Click(npZuStatic); },
            [&] {
                look();
                Click(npZuDll);
            },
            [&] {
                look();
                Click(npZuStatic);
            },
            [&] {
                look();
                Key(plat::Key::Esc);
            }});
    EXPECT_FALSE(NewCppProject(p, 1, {}));
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 0, 1, 1, 0}));
}

TEST_F(NewProjectDialogTest, TheCompilerPreferenceSelectsTheCompilerAndCancelChangesNothing) {
    struct Case {
        int family;
        int selected;
    };
    for (Case c : {Case{1, npMinGW}, Case{2, npCygwin}, Case{4, npBorland}, Case{7, npMinGW}}) {
        CppProject p;
        std::string before = settings(p);
        int on = 0;
        Script({[&] {
            on = Top()->GetValue(c.selected);
            Click(npCOnly);
            Key(plat::Key::Esc);
        }});
        EXPECT_FALSE(NewCppProject(p, c.family, {}));
        EXPECT_EQ(on, 1) << c.family;
        EXPECT_EQ(settings(p), before);
        EXPECT_FALSE(p.changed);
    }
}

TEST_F(NewProjectDialogTest, BorlandChosenGivesTheBorlandSettings) {
    CppProject p;
    Script({[&] {
        Click(npConsole);
        Click(npTarget);
        Type("app.exe");
        Key(plat::Key::Enter);
    }});
    ASSERT_TRUE(NewCppProject(p, 4, {}));
    EXPECT_EQ(p.compilerName, "BCC32");
    EXPECT_EQ(p.cFlags, "-q -O1 -v-");
    EXPECT_EQ(p.linkerFlags, "-v- -Tpe -ap -c");
}

// A target the makefile could not name, or one longer than the field holds, keeps the dialog
// open with a notice naming the field, and is never cut to fit.
TEST_F(NewProjectDialogTest, ATargetNameTheMakefileCannotHoldIsRefusedAtOk) {
    struct Case {
        std::string name;
        std::string message;
    };
    const Case cases[] = {
        {"my prog", "The field \"Target name\" holds a blank, which a makefile cannot take."},
        {"a;b", "The field \"Target name\" holds ';', which a makefile cannot take."},
        {"50%", "The field \"Target name\" holds '%', which a makefile cannot take."},
        {"\"x\"", "The field \"Target name\" holds a quote, which a makefile cannot take."},
        {std::string(262, 'a'),
         "The field \"Target name\" holds 262 characters; it takes at most 261."},
    };
    for (const Case& c : cases) {
        CppProject p;
        std::string notice, stillOpen;
        Script({[&] {
                    Type(c.name);
                    Key(plat::Key::Enter);
                },
                [&] {
                    notice = plat::dialogItemText(Top()->Handle(), 92);
                    Key(plat::Key::Enter);
                },
                [&] {
                    stillOpen = TopTitle();
                    Key(plat::Key::Esc);
                }});
        EXPECT_FALSE(NewCppProject(p, 1, {}));
        EXPECT_EQ(notice, c.message);
        EXPECT_EQ(stillOpen, "New C/C++ Project");
        EXPECT_EQ(p.targetFile, "");
    }
}

// Making a project takes both dialogs; cancelling the second leaves the project as reset.
TEST_F(NewProjectDialogTest, MakingAProjectNeedsBothDialogsConfirmed) {
    CppProject fresh, p;
    p.targetFile = "left over";
    std::string reset = settings(fresh);
    Script({[&] {
                Type("demo");
                Key(plat::Key::Enter);
            },
            [&] {
                EXPECT_EQ(TopTitle(), projectDialog::title);
                Key(plat::Key::Esc);
            }});
    EXPECT_FALSE(CreateCppProject(p, "/p/demo.tpj", 1, {}));
    EXPECT_EQ(settings(p), reset);
    EXPECT_FALSE(p.changed);

    Script({[&] {
                Type("demo");
                Key(plat::Key::Enter);
            },
            [&] { Click(zuIdOk); }});
    EXPECT_TRUE(CreateCppProject(p, "/p/demo.tpj", 1, {}));
    EXPECT_EQ(p.targetFile, "demo");
    EXPECT_TRUE(p.changed);
}

} // namespace
