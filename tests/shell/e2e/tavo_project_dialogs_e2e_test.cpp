// Projects made and edited through the Project menu's dialogs in the whole IDE, headless, then
// built with the real make and gcc or javac: a C project from nothing, an edit cancelled and
// one confirmed, and a new Java project given a class path and a source folder.
//
// The replays drive the dialogs with the keyboard as a user without a mouse would: Tab and
// Shift+Tab move through the items in their order, Space presses a tab or a radio button, Enter
// presses the focused button (or the dialog's default one from a field).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "TavoFixture.h"

namespace {

namespace fs = std::filesystem;

const char* const mainSource = R"(#include <math.h>
#include <stdio.h>
#include "util.h"

int main(void)
{
    FILE* f = fopen("ran.txt", "w");
    fprintf(f, "%d %.1f\n", scaled(2), cbrt(27.0));
    fclose(f);
    return 0;
}
)";

// "@screenshot FILE" when a file is given, else nothing.
std::string ShotLine(const std::string& file) {
    return file.empty() ? std::string() : "@screenshot " + file + "\n";
}

// Project > New C++/C Project: the name, then the new-project dialog (target "calc", a console
// program in C only), then the editor: both sources of src/ through the file dialog, the
// library m and the define -DSCALE=21 made active; OK. Pictures of the two dialogs go to
// newShot and editorShot when they are given.
std::string NewCProjectReplay(const std::string& newShot = "", const std::string& editorShot = "") {
    return "@menu 125\n"
           "demo<CR>\n"
           // "Do you want to create it?"
           "<CR>\n"
           // Target name; Console Application; back to C Only.
           "calc<Tab> <S-Tab><S-Tab> \n" +
           ShotLine(newShot) + "<CR>\n" + ShotLine(editorShot) +
           // From the target field back to the Files tab, then on to its Add button.
           "<S-Tab><S-Tab><S-Tab><S-Tab><S-Tab> \n"
           "<Tab><Tab><Tab><Tab><Tab><Tab><Tab><Tab><CR>\n"
           "src/main.c<CR>\n"
           "util.c<CR>\n"
           "<Esc>\n"
           // Libraries tab, its Add button.
           "<S-Tab><S-Tab><S-Tab><S-Tab><S-Tab><S-Tab> \n"
           "<Tab><Tab><Tab><Tab><CR>\n"
           "m<CR>\n"
           // Defines tab, Add to the pool, then ">" on the new entry.
           "<S-Tab><S-Tab><S-Tab> \n"
           "<Tab><Tab><Tab><CR>\n"
           "-DSCALE=21<CR>\n"
           "<Tab><Tab><Tab><CR>\n"
           // From the active list, Enter is the dialog's OK.
           "<Tab><CR>\n";
}

class TavoProjectDialogsE2E : public TavoFixture {
protected:
    TavoProjectDialogsE2E() : TavoFixture("tavo-dlg-e2e-") {}
    void SetUp() override {
        TavoFixture::SetUp();
        WriteFakeTerminal();
        Write("cfg/Tavo/Tavo.ini",
              "[Tavo Preferences]\nAutoSave=0\nTavoShell=" + Path("fake-term") + "\n");
        Write("src/main.c", mainSource);
        Write("src/util.h", "int scaled(int x);\n");
        Write("src/util.c", "#include \"util.h\"\nint scaled(int x) { return x * SCALE; }\n");
    }
    int Run(const std::string& replay, const std::string& args = "") {
        return RunTavo(replay, args, 180);
    }
};

TEST_F(TavoProjectDialogsE2E, ACProjectMadeFromNothingBuildsAndRuns) {
    std::string newShot = Shot("new-project-dialog.png");
    std::string editorShot = Shot("project-editor-names.png");
    fs::remove(newShot);
    fs::remove(editorShot);
    ASSERT_EQ(Run(NewCProjectReplay(newShot, editorShot) +
                  "<F7>\n"
                  "@until ---- Make finished ---- 60\n"
                  "@dump " +
                  Path("console.dump") +
                  "\n"
                  "<F5>\n"
                  "<CR>\n"
                  "@until Running 10\n"),
              0);
    std::string console = Read("console.dump");
    EXPECT_NE(console.find("> gcc -O -DSCALE=21 -I./src -c -o main.o src/main.c"),
              std::string::npos)
        << console;
    EXPECT_NE(console.find("-lm"), std::string::npos) << console;
    std::string tpj = Read("demo.tpj");
    EXPECT_NE(tpj.find("./src/main.c\n./src/util.c\n//%end-srcfiles"), std::string::npos) << tpj;
    EXPECT_NE(tpj.find("\nm\n//%end-library-files"), std::string::npos) << tpj;
    EXPECT_TRUE(Exists("Makefile.zu"));
    EXPECT_EQ(WaitForFile("ran.txt", "42 3.0\n"), "42 3.0\n");
    EXPECT_TRUE(fs::exists(newShot) && fs::exists(editorShot));
}

TEST_F(TavoProjectDialogsE2E, ANewProjectCancelledInEitherDialogWritesNothing) {
    // Cancelled in the new-project dialog, then in the editor.
    ASSERT_EQ(Run("@menu 125\ndemo<CR>\n<CR>\n<Esc>\n"
                  "@menu 125\ndemo<CR>\n<CR>\ncalc<CR>\n<Esc>\n"
                  "@dump " +
                  Path("console.dump") + "\n"),
              0);
    EXPECT_FALSE(Exists("demo.tpj"));
    EXPECT_FALSE(Exists("Makefile.zu"));
    EXPECT_EQ(Read("console.dump").find("Project:"), std::string::npos);
}

TEST_F(TavoProjectDialogsE2E, AnEditCancelledChangesNothingAndOneConfirmedIsSaved) {
    ASSERT_EQ(Run(NewCProjectReplay()), 0);
    const std::string tpj = Read("demo.tpj");
    const std::string makefile = Read("Makefile.zu");
    ASSERT_NE(tpj.find("calc"), std::string::npos) << tpj;

    const auto written = fs::last_write_time(dir / "demo.tpj");

    // A new target name and a define added to the pool, then Esc; then OK on no change at all;
    // then Close, which would write back anything the project had kept of either.
    ASSERT_EQ(Run("@menu 132\n"
                  "other\n"
                  "<S-Tab><S-Tab> \n"
                  "<Tab><Tab><Tab><CR>\n"
                  "-DEXTRA<CR>\n"
                  "<Esc>\n"
                  "@menu 132\n"
                  "<CR>\n"
                  "@menu 133\n",
                  "demo.tpj"),
              0);
    EXPECT_EQ(Read("demo.tpj"), tpj);
    EXPECT_EQ(fs::last_write_time(dir / "demo.tpj"), written);
    EXPECT_EQ(Read("Makefile.zu"), makefile);

    // A new target name confirmed: the project and its makefile are written.
    ASSERT_EQ(Run("@menu 132\nother<CR>\n", "demo.tpj"), 0);
    std::string edited = Read("demo.tpj");
    EXPECT_NE(edited.find("TARGET FILE\nother\n"), std::string::npos) << edited;
    EXPECT_NE(Read("Makefile.zu").find("other"), std::string::npos);
}

TEST_F(TavoProjectDialogsE2E, ANewJavaProjectGivenAClassPathAndASourceFolderCompiles) {
    Write("libs/util/Greeter.java",
          "package util;\npublic class Greeter {\n"
          "    public static String hello() { return \"hello from the class path\"; }\n}\n");
    ASSERT_EQ(std::system(("cd '" + dir.string() + "' && javac libs/util/Greeter.java").c_str()),
              0);
    fs::remove(dir / "libs/util/Greeter.java");
    Write("src/Main.java", "import util.Greeter;\npublic class Main {\n"
                           "    public static void main(String[] args) {\n"
                           "        System.out.println(Greeter.hello());\n    }\n}\n");
    // New Java Project > Console App: the editor opens on its main page, in the top file's
    // field; the class path is two fields on, the source folder the first of the Files page.
    ASSERT_EQ(Run("@menu 130\n"
                  "Main<CR>\n"
                  "<CR>\n"
                  "<Tab><Tab>" +
                  Path("libs") +
                  "\n"
                  "<S-Tab><S-Tab><S-Tab><S-Tab><S-Tab><S-Tab> \n"
                  "<Tab><Tab><Tab><Tab>src<CR>\n"
                  "<F7>\n"
                  "@until ---- Java finished ---- 120\n"
                  "@dump " +
                  Path("console.dump") +
                  "\n"
                  "<F5>\n"
                  "@until Starting Java interpreter 10\n"),
              0);
    EXPECT_TRUE(Exists("src/Main.class")) << Read("console.dump");
    std::string tpj = Read("Main.tpj");
    EXPECT_NE(tpj.find(Path("libs")), std::string::npos) << tpj;
    std::string log = WaitForFile("term.log", "hello from the class path");
    EXPECT_NE(log.find("hello from the class path"), std::string::npos) << log;

    // Project > Edit on the open Java project: a class path typed and cancelled leaves the file
    // as it was; the folder of the classes set and confirmed is written.
    const auto written = fs::last_write_time(dir / "Main.tpj");
    ASSERT_EQ(Run("@menu 132\n<Tab><Tab>/nowhere<Esc>\n", "Main.tpj"), 0);
    EXPECT_EQ(Read("Main.tpj"), tpj);
    EXPECT_EQ(fs::last_write_time(dir / "Main.tpj"), written);
    ASSERT_EQ(Run("@menu 132\n"
                  "<S-Tab><S-Tab><S-Tab><S-Tab> \n"
                  "<Tab><Tab><Tab><Tab><Tab>classes<CR>\n"
                  "<F7>\n"
                  "@until ---- Java finished ---- 120\n",
                  "Main.tpj"),
              0);
    EXPECT_NE(Read("Main.tpj").find("CLASS DIRECTORY\nclasses\n"), std::string::npos)
        << Read("Main.tpj");
    EXPECT_TRUE(Exists("classes/Main.class"));
}

} // namespace
