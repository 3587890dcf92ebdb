// Source names that make or the shell of its recipes would read as something else: each is
// built with the real gcc and make as exactly the file it names, or refused with the entry
// named, and nothing else in the folder is ever created, emptied or run.
#include <gtest/gtest.h>

#include <map>

#include "ProjectTestSupport.h"
#include "process/ChildProcess.h"
#include "project/CppProject.h"

namespace {

using namespace projtest;

// Every file under the folder with its contents.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[fs::relative(e.path(), folder).string()] = readFile(e.path().string());
    return files;
}

struct NameCase {
    const char* name;
    // What the refusal says the name holds; null when the name is built.
    const char* holds;
    // The object file a built name gives, in the project's folder.
    const char* object = nullptr;
};

const NameCase cases[] = {
    {"x>victim.c", "'>'"},
    {"a$(touch PWNED).c", "'$'"},
    {"a`touch PWNED`.c", "a backquote"},
    {"a&b.c", "'&'"},
    {"a|b.c", "'|'"},
    {"a<b.c", "'<'"},
    {"a(b).c", "'('"},
    {")a.c", "')'"},
    {"a$b.c", "'$'"},
    {"a=b.c", "'='"},
    {"[ab].c", "'['"},
    {"a?.c", "'?'"},
    {"a*.c", "'*'"},
    {"a\nb.c", "a control character"},
    {"a\rb.c", "a control character"},
    {" a.c", "a blank"},
    {"a\tb.c", "a blank"},
    {"a;b.c", "';'"},
    {"a'b.c", "a quote"},
    {"a\"b.c", "a quote"},
    {"a#b.c", "'#'"},
    {"a%b.c", "'%'"},
    {"a\\b.c", "'\\'"},
    {"a:b.c", "':'"},
    {"a!b.c", "'!'"},
    {"a{b}.c", "'{'"},
    {"-o.c", nullptr, "-o.o"},
    {"--version.c", nullptr, "--version.o"},
    {"-MF.c", nullptr, "-MF.o"},
    {"~x.c", "a '~' at its start"},
    {"./~root/x.c", "a '~' at its start"},
    {"sub/~x.c", nullptr, "~x.o"},
    {"./-y.c", nullptr, "-y.o"},
    {"sub/-x.c", nullptr, "-x.o"},
    {"a+b,c@d.c", nullptr, "a+b,c@d.o"},
    {"\xc3\xa9t\xc3\xa9.c", nullptr, "\xc3\xa9t\xc3\xa9.o"},
};

class HostileNamesTest : public testing::TestWithParam<NameCase> {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path.empty());
        writeFile(dir / "main.c", "#include <stdio.h>\nint named(void);\n"
                                  "int main(void) { printf(\"%d\\n\", named()); return 0; }\n");
        // What a name read the wrong way would lead to instead: other sources that exist.
        for (const char* decoy : {"victim.c", "a.c", "b.c", "ab.c", "x.c"})
            writeFile(dir / decoy, "int named(void) { return 7; }\n");
        writeFile(dir / GetParam().name, "int named(void) { return 42; }\n");
        project.reset();
        project.compilerName = "gcc";
        project.cFlags = "-O";
        project.linkerFlags = "";
        project.targetFile = "demo";
        project.sourceFiles.append("main.c");
        project.sourceFiles.append(GetParam().name);
        project.messageWindow = &sink;
        before = snapshot(dir.path);
    }
    int run(const std::string& commandLine, std::string& out) {
        ChildOptions options;
        options.folder = dir.path;
        TempFolder logs;
        std::string log = logs / "run.log";
        int code = runCommandWith(commandLine.c_str(), log.c_str(), log.c_str(), true, options);
        out = readFile(log);
        return code;
    }

    TempFolder dir;
    RecordingSink sink;
    CppProject project;
    std::map<std::string, std::string> before;
};

TEST_P(HostileNamesTest, IsBuiltAsThatFileOrRefusedByName) {
    const NameCase& c = GetParam();
    std::string projectFile = dir / "demo.tpj";
    if (c.holds) {
        EXPECT_EQ(project.writeMakefile(projectFile), 0);
        EXPECT_TRUE(sink.has("ERROR - the source file \"" + std::string(c.name) +
                             "\" cannot be named in a makefile: it holds " + c.holds + "."))
            << sink.all();
        EXPECT_EQ(snapshot(dir.path), before);
        return;
    }
    ASSERT_EQ(project.writeMakefile(projectFile), 1) << sink.all();
    std::string out;
    ASSERT_EQ(run("make -f Makefile.zu", out), 0) << out;
    ASSERT_EQ(run("./demo", out), 0) << out;
    EXPECT_EQ(out, "42\n");
    // Only what the build makes is new, and every file that was there is as it was.
    std::map<std::string, std::string> after = snapshot(dir.path);
    const std::string made[] = {"Makefile.zu", "main.o", "demo", c.object};
    for (const std::string& m : made)
        EXPECT_EQ(after.erase(m), 1u) << m;
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Names, HostileNamesTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

} // namespace
