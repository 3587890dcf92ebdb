// The stop reports of gdb and jdb read from their real output, and the texts sent about sources.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "ProcessFixture.h"
#include "process/DebuggerOutput.h"
#include "process/JavaClassAt.h"

namespace {

// Checks the readers that turn debugger output into stops, and the helpers that name debuggers,
// classes and breakpoints. Recorded sessions are split into lines, passed through parseGdbStop or
// parseJdbStop, and flattened to strings so that a whole session compares as one list. Tables of
// single lines then cover the malformed and borderline forms. The class lookup tests feed the
// breakpoint texts, since jdb wants the class around a line where gdb takes a file name.
std::vector<std::string> fixtureLines(const std::string& name) {
    // Binary mode leaves carriage returns in the lines, as a debugger's terminal output may hold
    // them. getline removes just the newline.
    std::ifstream in(std::string(TAVO_FIXTURES) + "/process/" + name, std::ios::binary);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

// Every stop the fixture reports, as "file:line" (and the class for jdb).
std::vector<std::string> gdbStops(const std::string& name) {
    std::vector<std::string> stops;
    for (const std::string& l : fixtureLines(name)) {
        // gdb marks a source position with two bytes of octal 032. They need not begin the line,
        // as a prompt or program output may come before them.
        size_t z = l.find("\032\032");
        DebugStop s;
        // The npos test must come first, since npos + 2 wraps round to 1 and substr would quietly
        // cut the line. Lines not taken as stops go through the parser whole, to show that it
        // refuses them.
        if (z != std::string::npos && parseGdbStop(l.substr(z + 2), s))
            stops.push_back(s.file + ":" + std::to_string(s.line));
        else
            EXPECT_FALSE(parseGdbStop(l, s)) << l;
    }
    return stops;
}

// jdb has no marker, so whole lines go to the parser. A line wrongly taken as a stop shows up as
// an extra entry in the compared list.
std::vector<std::string> jdbStops(const std::string& name) {
    std::vector<std::string> stops;
    for (const std::string& l : fixtureLines(name)) {
        DebugStop s;
        if (parseJdbStop(l, s))
            stops.push_back(s.className + " " + s.file + ":" + std::to_string(s.line));
    }
    return stops;
}

} // namespace

TEST(GdbStop, RealSessionStopsWhereGdbSaid) {
    const std::string f = "/tmp/tavo-dbg/c/demo.c:";
    // Order and repeats count: 12 stands twice in a row, so equal neighbouring reports must not be
    // merged.
    std::vector<std::string> want{f + "11", f + "12", f + "12", f + "11", f + "12", f + "11"};
    EXPECT_EQ(gdbStops("gdb_session.out"), want);
}

// The file name is whatever precedes the last four fields, so a colon in a folder name must not
// end it early.
TEST(GdbStop, PathHoldingColonAndBlankReadsWhole) {
    const std::string f = "/tmp/tavo-dbg/odd:dir name/demo.c:";
    EXPECT_EQ(gdbStops("gdb_colon_path.out"), (std::vector<std::string>{f + "11", f + "12"}));
}

TEST(GdbStop, Cases) {
    struct Case {
        const char* text;
        const char* file; // nullptr: not a stop
        int line;
    };
    // Texts as they stand after the marker: file, line, character offset, beg or middle, and
    // address. A trailing carriage return is accepted.
    const Case cases[] = {
        {"/src/a.c:7:345:beg:0x401000", "/src/a.c", 7},
        {"/src/a.c:7:345:middle:0x401000\r", "/src/a.c", 7},
        {"C:/src/demo.c:12:345:beg:0x401000", "C:/src/demo.c", 12},
        {"/a:b:c/x.c:1:0:beg:0x1", "/a:b:c/x.c", 1},
        {":12:345:beg:0x4", nullptr, 0},            // no file
        {"/a.c:0:1:beg:0x4", nullptr, 0},           // no line 0
        {"/a.c:x:1:beg:0x4", nullptr, 0},           // line not a number
        {"/a.c:12:1:beg", nullptr, 0},              // a field short
        {"/a.c:12:1:beg:401000", nullptr, 0},       // no address
        {"/a.c:99999999999:1:beg:0x4", nullptr, 0}, // a line no int holds
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        DebugStop s;
        bool ok = parseGdbStop(c.text, s);
        EXPECT_EQ(ok, c.file != nullptr) << c.text;
        // Both are tested so that a wrongly accepted text, already reported above, does not lead
        // to a comparison with a null file.
        if (ok && c.file) {
            EXPECT_EQ(s.file, c.file);
            EXPECT_EQ(s.line, c.line);
        }
    }
}

// A nested class keeps its full name, while the file comes from the part before the first "$":
// demo.app.Outer$Inner gives demo/app/Outer.java.
TEST(JdbStop, RealSessionInPackageNestedClassAndGroupedLines) {
    std::vector<std::string> want{
        "demo.app.Big demo/app/Big.java:1203",        "demo.app.Big demo/app/Big.java:5",
        "demo.app.Big demo/app/Big.java:6",           "demo.app.Big demo/app/Big.java:1203",
        "demo.app.Outer$Inner demo/app/Outer.java:6", "demo.app.Outer$Inner demo/app/Outer.java:7",
    };
    EXPECT_EQ(jdbStops("jdb_session.out"), want);
    EXPECT_EQ(jdbStops("jdb_step_into.out"),
              (std::vector<std::string>{"demo.app.Big demo/app/Big.java:1204",
                                        "demo.app.Big demo/app/Big.java:1205",
                                        "demo.app.Outer demo/app/Outer.java:3"}));
}

TEST(JdbStop, Cases) {
    struct Case {
        const char* text;
        const char* file; // nullptr: not a stop
        int line;
    };
    // The last name before the parentheses is the method and is dropped, so a.B.run() gives class
    // a.B and file a/B.java. Thus a bare main() names no class and is refused. Separators are
    // removed from the line, making 12,345,678 into 12345678. The report must begin the line, so
    // one behind a "main[1]" prompt does not count.
    const Case cases[] = {
        {"Breakpoint hit: thread=main, Demo.main(), line=12 bci=0", "Demo.java", 12},
        {"Breakpoint hit: \"thread=pool-1, x=2\", a.B.run(), line=3 bci=0", "a/B.java", 3},
        {"Step completed: \"thread=main\", A$B$C.f(), line=12,345,678 bci=0", "A.java", 12345678},
        {"Step completed: \"thread=main\", A.f(), bci=0", "A.java", 1}, // no line: the top
        {"Breakpoint hit: \"thread=main\", main(), line=2 bci=0", nullptr, 0},
        {"Breakpoint hit: \"thread=main", nullptr, 0},
        {"Breakpoint hit:", nullptr, 0},
        {"main[1] Breakpoint hit: \"thread=main\", A.f(), line=2", nullptr, 0},
        {"  [2] demo.app.Big.main (Big.java:1,203)", nullptr, 0},
        {"Set deferred breakpoint demo.app.Outer$Inner:6", nullptr, 0},
    };
    for (const Case& c : cases) {
        DebugStop s;
        bool ok = parseJdbStop(c.text, s);
        EXPECT_EQ(ok, c.file != nullptr) << c.text;
        if (ok && c.file) {
            EXPECT_EQ(s.file, c.file) << c.text;
            EXPECT_EQ(s.line, c.line) << c.text;
        }
    }
}

TEST(DebuggerKind, BaseNameOfFirstWord) {
    EXPECT_EQ(debuggerKindOf("gdb"), debuggerGdb);
    // A suffix after "gdb-" still means gdb, whereas "jdbx" below is not jdb. Options after the
    // first word play no part.
    EXPECT_EQ(debuggerKindOf("/usr/bin/gdb-multiarch -nx"), debuggerGdb);
    EXPECT_EQ(debuggerKindOf("/usr/bin/jdb -verbose"), debuggerJdb);
    EXPECT_EQ(debuggerKindOf("  jdb"), debuggerJdb);
    // With -debug, appletviewer runs the applet under jdb, so its output is read the same way.
    EXPECT_EQ(debuggerKindOf("appletviewer -debug"), debuggerJdb);
    EXPECT_EQ(debuggerKindOf("/opt/gdbtools/lldb"), debuggerUnsupported); // folder is not the name
    EXPECT_EQ(debuggerKindOf("jdbx"), debuggerUnsupported);
    EXPECT_EQ(debuggerKindOf("td32"), debuggerUnsupported);
    EXPECT_EQ(debuggerKindOf(""), debuggerUnsupported);
}

// Names no longer than the suffix must not be searched before their start: "ab" comes back whole
// and ".java" leaves nothing.
TEST(JdbNames, ShortNameStopsAtTheStart) {
    EXPECT_EQ(jdbShortName("Demo.java"), "Demo");
    EXPECT_EQ(jdbShortName(".java"), "");
    EXPECT_EQ(jdbShortName("a.jav"), "a.jav");
    EXPECT_EQ(jdbShortName("ab"), "ab");
    EXPECT_EQ(jdbShortName(""), "");
}

TEST(JdbNames, ClassOfSourceInPackage) {
    proctest::TempFolder tmp;
    std::string big = tmp.path + "/Big.java";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // jdbClassFor reads the package from it.
    std::ofstream(big) << "// header\npackage demo.app;\n\npublic class Big {}\n";
    std::string plain = tmp.path + "/Demo.java";
    std::ofstream(plain) << "public class Demo {}\n";
    EXPECT_EQ(jdbClassFor(big), "demo.app.Big");
    EXPECT_EQ(jdbClassFor(plain), "Demo");
}

TEST(DebuggerText, ControlCharactersRefused) {
    EXPECT_TRUE(debuggerTextSafe("total + a[i]->x"));
    // UTF-8 bytes are negative where char is signed, so a plain comparison with the blank would
    // refuse this word.
    EXPECT_TRUE(debuggerTextSafe("na\xc3\xafve"));
    // A newline would end the first command and hand gdb the rest as a second one.
    EXPECT_FALSE(debuggerTextSafe("n\nshell rm -rf ~"));
    EXPECT_FALSE(debuggerTextSafe("x\r"));
    EXPECT_FALSE(debuggerTextSafe("a\tb"));
    EXPECT_FALSE(debuggerTextSafe("a\x7f"));
}

TEST(JdbStop, StopAfterDeferredBreakpointErrors) {
    EXPECT_EQ(jdbStops("jdb_deferred_error.out"),
              std::vector<std::string>{"demo.app.Big demo/app/Big.java:1205"});
}

TEST(JavaClassAt, NestedClassesAndWhatToSkip) {
    // Holds class words and braces that must not count: in comments, a string, a character literal
    // and a text block. One missed brace would shift the nesting of the lines after it.
    const char* src = R"(package demo.app;
// class Fake {
public class Outer {
    String s = "class Str { }";
    char c = '{';
    class Inner {
        int twice(int v) {
            /* } class Nope { */
            return v * 2;
        }
        static class Deep<T> { int x; }
    }
    Runnable r = new Runnable() {
        public void run() { }
    };
    Class<?> k = Outer.class;
    String block = """
        class InBlock {
        """;
    void after() { }
}
enum Colour { RED }
)";
    struct Case {
        int line;
        const char* cls;
    };
    const Case cases[] = {{1, ""},
                          {2, ""},
                          {4, "Outer"},
                          {7, "Outer$Inner"},
                          {9, "Outer$Inner"},
                          {11, "Outer$Inner$Deep"},
                          {14, "Outer"},
                          {20, "Outer"},
                          {22, "Colour"},
                          {99, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(javaClassAtLine(src, c.line), c.cls) << c.line;
    // When several classes share the line, the innermost one is named.
    EXPECT_EQ(javaClassAtLine("class A { class B { int x; } }", 1), "A$B");
}

TEST(BreakpointText, GdbAndJdbForms) {
    proctest::TempFolder tmp;
    std::string outer = tmp.path + "/Outer.java";
    std::ofstream(outer) << "package demo.app;\n\npublic class Outer {\n    class Inner {\n"
                            "        int twice(int v) {\n            int w = v * 2;\n"
                            "            return w;\n        }\n    }\n}\n";
    EXPECT_EQ(breakpointText(debuggerGdb, true, "/p/main.c", 10), "break main.c:10\n");
    EXPECT_EQ(breakpointText(debuggerGdb, false, "/p/main.c", 10), "clear main.c:10\n");
    EXPECT_EQ(breakpointText(debuggerJdb, true, outer, 6), "stop at demo.app.Outer$Inner:6\n");
    EXPECT_EQ(breakpointText(debuggerJdb, true, outer, 3), "stop at demo.app.Outer:3\n");
    // Demo.java does not exist in the folder, so the class name comes from the file name alone.
    EXPECT_EQ(breakpointText(debuggerJdb, false, tmp.path + "/Demo.java", 4), "clear Demo:4\n");
    // A name with a newline would split the command in two, so no command is made.
    EXPECT_EQ(breakpointText(debuggerGdb, true, "/p/a\nb.c", 1), "");
    EXPECT_EQ(breakpointText(debuggerGdb, true, "", 1), "");
}
