// Reading the place a console line names, for the output that gcc, g++, ld, make and javac
// really print, and for the Borland form.
#include "shell/ErrorLine.h"

#include "ShellTestSupport.h"

#include <sstream>
#include <vector>

namespace {

using shelltest::readFile;

// The file type passed for lines in the gcc form; the Borland test passes borlandMessages instead.
constexpr int gccMessages = 5;

// Splits at line ends and keeps blank lines, so that index i means the same line in a ".out"
// fixture and in its ".expect" partner. A final newline adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A program's output line as the console shows it: the Java runner marks every line, the make
// runner only those holding ": ".
std::string ConsoleLine(const std::string& output, bool markAll) {
    // Lines given "> " are refused by the parser whatever they hold, so such a fixture line has to
    // expect "-".
    return markAll || output.find(": ") != std::string::npos ? "  ! " + output : "> " + output;
}

// Folds refusal and success into one string, "-" or "file:line", the notation the ".expect" files
// use too, so one comparison checks the result, the file and the number.
std::string Place(std::string_view consoleLine, int fileType = gccMessages) {
    ErrorLocation loc;
    if (!ParseErrorLine(consoleLine, fileType, loc)) return "-";
    return loc.file + ":" + std::to_string(loc.line);
}

TEST(ErrorLine, RealCompilerOutputLandsOnTheLineItNames) {
    const char* fixtures[] = {"gcc_c",        "gcc_long",   "gcc_blank",  "gcc_nofile",
                              "gpp_template", "ld",         "make",       "make_bad",
                              "javac",        "javac_lint", "javac_long", "javac_syntax"};
    for (std::string name : fixtures) {
        std::string base = std::string(TAVO_FIXTURES) + "/shell/" + name;
        std::vector<std::string> output = Lines(readFile(base + ".out"));
        std::vector<std::string> expected = Lines(readFile(base + ".expect"));
        ASSERT_FALSE(output.empty()) << name;
        // The loop indexes expected by output's positions, so an ".expect" file of another length
        // has to stop the test here.
        ASSERT_EQ(output.size(), expected.size()) << name;
        bool markAll = name.starts_with("javac");
        for (size_t i = 0; i < output.size(); ++i)
            EXPECT_EQ(Place(ConsoleLine(output[i], markAll)), expected[i])
                << name << " line " << i + 1 << ": " << output[i];
    }
}

TEST(ErrorLine, GccFormCases) {
    std::string longPath = "/home/user/" + std::string(150, 'd') + "/Main.java";
    struct Case {
        std::string line;
        std::string place;
    } cases[] = {
        {"  ! ./src/a.cpp:7: error", "src/a.cpp:7"},
        {"  ! .\\b.cpp:3: error", "b.cpp:3"},
        {"  ! a.cpp:x: error", "a.cpp:0"},
        {"  ! a.cpp:-4: error", "a.cpp:-4"},
        {"  ! a.c:99999999999999999999:1: error", "a.c:2147483647"},
        {"  ! " + longPath + ":12: error: ';' expected", longPath + ":12"},
        {"  ! C:\\src\\a.c:5: error", "C:\\src\\a.c:5"},
        {"  ! a.c:5", "a.c:5"},
        // grep -Hn, as the default grep tool runs it.
        {"  ! src/a.c:12:    case 1: return x;", "src/a.c:12"},
        // Short and unmarked lines: nothing before the start or after the end is read.
        {"", "-"},
        {"  !", "-"},
        {"  ! ", "-"},
        {"  ! a.c", "-"},
        {"  ! a.c:", "-"},
        {"  ! :5: error", "-"},
        {"a.c:5: error", "-"},
        {"> a.c:5: error", "-"},
        {"> gcc -c a.c", "-"},
        {"  ! cc1plus: warning: command-line option '-Wx' is valid for C", "-"},
        {"  ! gcc: error: nofile.c: No such file or directory", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Place(c.line), c.place) << c.line;
}

// Here a space parts name and number, and a colon must end the number: "hello.cpp 12:" gives
// hello.cpp:12, while the same text without the colon is refused. Words before the name, such as
// "Error E2451", are skipped.
TEST(ErrorLine, BorlandFormCases) {
    struct Case {
        std::string line;
        std::string place;
    } cases[] = {
        {"  ! Error E2451 hello.cpp 12: Undefined symbol 'x'", "hello.cpp:12"},
        {"  ! Error E2268 .\\b.cpp 33: Call to undefined function 'f'", "b.cpp:33"},
        {"  ! Warning W8004 src\\a.cpp 20: 'x' is assigned a value that is never used",
         "src\\a.cpp:20"},
        {"  ! hello.cpp 12: text", "hello.cpp:12"},
        {"  ! 12: text", "-"},
        {"  !  12: text", "-"},
        {"  ! : text", "-"},
        {"  ! Error E2451 hello.cpp 12 Undefined symbol", "-"},
        {"  !", "-"},
        {"> Error E2451 hello.cpp 12: Undefined symbol 'x'", "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Place(c.line, borlandMessages), c.place) << c.line;
}

// The makefile's own name is dropped and its folder put before a relative file name, with
// backslashes turned into slashes. An absolute name stays as it is, and an empty one stays empty
// instead of naming the folder.
TEST(ErrorLine, FileNameIsTakenFromTheMakefilesFolder) {
    struct Case {
        const char* makefile;
        const char* file;
        const char* full;
    } cases[] = {
        {"/home/u/p/Makefile.zu", "src/a.cpp", "/home/u/p/src/a.cpp"},
        {"/home/u/p/Makefile.zu", "src\\a.cpp", "/home/u/p/src/a.cpp"},
        {"/home/u/p/Makefile.zu", "/usr/include/stdio.h", "/usr/include/stdio.h"},
        {"Makefile.zu", "a.cpp", "a.cpp"},
        {"", "a.cpp", "a.cpp"},
        {"/home/u/p/Makefile.zu", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorFileName(c.makefile, c.file), c.full) << c.file;
}

TEST(ErrorLine, FileNameTooLongIsRefusedNotCut) {
    std::string folder = "/home/u/" + std::string(4000, 'f') + "/Makefile.zu";
    EXPECT_TRUE(ErrorFileName(folder, std::string(100, 'a')).empty());
    EXPECT_TRUE(ErrorFileName("", "/" + std::string(5000, 'a')).empty());
    // With "/m/" in front, 4092 characters make 4095, which is still accepted; one more "a" makes
    // 4096 and gives an empty string.
    std::string fits = std::string(4092, 'a');
    EXPECT_EQ(ErrorFileName("/m/Makefile", fits), "/m/" + fits);
    EXPECT_TRUE(ErrorFileName("/m/Makefile", fits + "a").empty());
}

} // namespace
