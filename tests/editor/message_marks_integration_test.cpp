// The message window's marks on what the real gcc and javac print, marked as the build and
// Java runners mark it: lines that name a file in the string colour from their '!', the others
// in the keyword colour from their '>'.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "editor/zuedColorize.h"
#include "editor/zuedTextEditor.h"
#include "process/BuildOutput.h"
#include "process/MessageSink.h"
#include "zu/textedit/zuTextGridText.h"

namespace {

namespace fs = std::filesystem;

struct EditorSink : MessageSink {
    explicit EditorSink(zuedTextEditor& e) : ed(e) {}
    void AddMessage(const std::string& line) override { ed.AddLine(line.c_str()); }
    zuedTextEditor& ed;
};

class MessageMarksTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("message-marks-" + std::to_string(getpid()));
        fs::create_directories(dir);
        zuTextEditor::SetSettings(zuTextEdSettings{});
        ed.SetFontMetrics(16, 8);
        ed.Resize(2 * zuTextCanvasPane::margin + 120 * 8, 2 * zuTextCanvasPane::margin + 30 * 16);
        ed.state.fileType = zuedMessages;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the compiler in the folder as the runners do (C locale) and shows its output in the
    // message window, marked as the runner marks it.
    void Run(const std::string& command, BuildOutput::Marking marking) {
        std::string line = "cd '" + dir.string() + "' && LC_ALL=C " + command + " 2>&1";
        FILE* p = popen(line.c_str(), "r");
        ASSERT_NE(p, nullptr);
        EditorSink sink(ed);
        BuildOutput out(marking, 2000);
        for (int c; (c = std::fgetc(p)) != EOF;)
            out.take(static_cast<char>(c), sink);
        out.finish(sink);
        pclose(p);
        ed.DisplayFromLine(1, 1);
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        std::istringstream in(zuTextGridText(ed, true));
        for (std::string r; std::getline(in, r) && !r.empty();)
            rows.push_back(r);
        return rows;
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }

    fs::path dir;
    zuedTextEditor ed;
};

TEST_F(MessageMarksTest, GccMessagesAndTheirSourceQuotes) {
    Write("main.c", "int main(void) {\n    int unused;\n    return missing;\n}\n");
    Run("gcc -Wall -c main.c", BuildOutput::Marking::byColon);
    std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[0], "  {40:! main.c: In function 'main':}");
    bool error = false, quote = false;
    for (const std::string& r : rows) {
        // Every line is one mark from its first character to its end.
        if (r.rfind("  {40:! ", 0) == 0) {
            EXPECT_EQ(r.back(), '}') << r;
            error =
                error || r.find("main.c:3:12: error: 'missing' undeclared") != std::string::npos;
        } else {
            EXPECT_EQ(r.rfind("{10:> ", 0), 0u) << r;
            quote = quote || r.find("|     return missing;") != std::string::npos;
        }
    }
    EXPECT_TRUE(error);
    EXPECT_TRUE(quote);
}

TEST_F(MessageMarksTest, JavacMessagesAreAllNavigable) {
    Write("Hello.java", "public class Hello {\n    public static void main(String[] a) {\n"
                        "        System.out.println(\"hi\")\n    }\n}\n");
    Run("javac Hello.java", BuildOutput::Marking::always);
    std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "  {40:! Hello.java:3: error: ';' expected}");
    for (const std::string& r : rows)
        EXPECT_EQ(r.rfind("  {40:! ", 0), 0u) << r;
    EXPECT_EQ(rows.back(), "  {40:! 1 error}");
}

} // namespace
