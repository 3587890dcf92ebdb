// The tool definition expander: %-codes, literal argument words, wildcards and refusals.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "shell/ToolCommand.h"
#include "shell/tavoPrefs.h"

namespace {

using Words = std::vector<std::string>;

// Only the file name is set. The project, folder and answers keep their defaults, so a test that
// needs them must fill them in itself.
ToolContext FileContext(const std::string& file) {
    ToolContext c;
    c.fileName = file;
    return c;
}

// The word list is compared whole, so an empty word counts and a word split in two fails the row.
struct Case {
    const char* definition;
    const char* file;
    Words argv;
};

// File names that a shell would split, glob or run arrive as exactly one word.
TEST(ToolCommand, ExpansionsAreSingleLiteralWords) {
    // Text touching a code joins its word: -o%r.o with "/w/x y.c" gives the single word "-o/w/x
    // y.o". %r cuts an extension from the last path part only, so the dot in "/w/a.b/file"
    // survives, and %R takes just the last suffix of "x.tar.gz". A quoted "" still makes an empty
    // word, while %. %_ and %* make none.
    const Case cases[] = {
        {"T=wc %f", "-f", {"wc", "-f"}},
        {"T=wc %f", "a b.c", {"wc", "a b.c"}},
        {"T=wc %f", "x;rm -rf ~.c", {"wc", "x;rm -rf ~.c"}},
        {"T=wc %f", "$(id).c", {"wc", "$(id).c"}},
        {"T=wc %f", "*.c", {"wc", "*.c"}},
        {"T=wc %f", "q\"uo\\te.c", {"wc", "q\"uo\\te.c"}},
        {"T=wc \"in %f quotes\"", "a b", {"wc", "in a b quotes"}},
        {"T=cc -o%r.o %f", "/w/x y.c", {"cc", "-o/w/x y.o", "/w/x y.c"}},
        {"T=ls %r", "/w/a.b/file", {"ls", "/w/a.b/file"}},
        {"T=ls %R", "x.tar.gz", {"ls", "x.tar"}},
        {"T=echo 100%% \"a  b\" \"\"", "", {"echo", "100%", "a  b", ""}},
        {"T=echo \"say \\\"hi\\\"\"", "", {"echo", "say \"hi\""}},
        {"echo=echo plain", "", {"echo", "plain"}},
        {"T=  echo %. %_ %* x", "", {"echo", "x"}},
    };
    for (const Case& c : cases) {
        ToolCommand cmd = ExpandTool(c.definition, FileContext(c.file));
        EXPECT_EQ(cmd.notice, "") << c.definition;
        EXPECT_EQ(cmd.argv, c.argv) << c.definition << " with " << c.file;
    }
}

// Expansion takes two passes. Without an answer it returns the prompt and no words; the caller
// then stores the reply in the context and expands the same definition again.
TEST(ToolCommand, AnswersAreOneWordAndAskedInOrder) {
    const char* def = "grep ? *.c* *.h=grep -Hn %*%>\"  ! \"%?\"Enter grep search pattern\"%_";
    ToolContext ctx;
    ToolCommand first = ExpandTool(def, ctx);
    EXPECT_TRUE(first.needsAnswer);
    EXPECT_EQ(first.prompt, "Enter grep search pattern");
    EXPECT_TRUE(first.argv.empty());
    ctx.answers = {"a b; $(id) *"};
    ToolCommand cmd = ExpandTool(def, ctx);
    EXPECT_EQ(cmd.argv, (Words{"grep", "-Hn", "a b; $(id) *"}));
    EXPECT_EQ(cmd.label, "grep ? *.c* *.h");
    EXPECT_TRUE(cmd.capture && cmd.wait && cmd.saveAll && cmd.minimized);
    EXPECT_EQ(cmd.prefix, "  ! ");
    // This text shows the answer unquoted, so its word boundaries are lost. Only argv still tells
    // that the answer is one word.
    EXPECT_EQ(cmd.commandLine, "grep -Hn a b; $(id) *");

    ToolCommand plain = ExpandTool("Sort lines=sort %?", ToolContext());
    EXPECT_EQ(plain.prompt, "Enter arguments for Sort lines Tool:");
    // A long prompt is shortened to maxToolPrompt, unlike a long command line, which is refused.
    ToolCommand longPrompt = ExpandTool("T=x %?\"" + std::string(100, 'p') + "\"", ToolContext());
    EXPECT_EQ(longPrompt.prompt.size(), maxToolPrompt);
}

// One context is filled in step by step, so the order of these checks matters: each relies on what
// is still unset at that point.
TEST(ToolCommand, ProjectCodes) {
    ToolContext ctx;
    EXPECT_EQ(ExpandTool("T=ls %b", ctx).notice, noticeNeedsProject);
    EXPECT_EQ(ExpandTool("T=ls %f", ctx).notice, noticeNeedsFile);
    ctx.projectOpen = true;
    ctx.binDir = "bin dir";
    ctx.objDir = "obj";
    ctx.srcDir = "";
    EXPECT_EQ(ExpandTool("T=ls %t", ctx).notice, noticeNeedsProject) << "no target";
    ctx.targetFile = "hello";
    // Four codes give three words because srcDir is empty. %T joins the folder and the target with
    // a slash, and the blank in "bin dir" splits nothing.
    EXPECT_EQ(ExpandTool("T=ls %B %o %s %T", ctx).argv,
              (Words{"ls", "bin dir", "obj", "bin dir/hello"}))
        << "an empty folder gives no word";
    ctx.binDir = "";
    // The target run as a program is the project's file, not a namesake on PATH.
    EXPECT_EQ(ExpandTool("Run=%t -v", ctx).argv, (Words{"./hello", "-v"}));
    // An answer standing as the first word gets no "./", unlike the target above, so a typed
    // command name stays as it was typed.
    ctx.answers = {"ls"};
    EXPECT_EQ(ExpandTool("Any=%?", ctx).argv, (Words{"ls"}));
}

TEST(ToolCommand, RefusedDefinitions) {
    const std::pair<std::string, const char*> cases[] = {
        {"T=echo 50%", noticeInvalidCode},
        {"T=echo %x", noticeInvalidCode},
        {"T=grep %?\"pattern", noticeUnclosedQuote},
        {"T=x %>\"prefix", noticeUnclosedQuote},
        {"T=echo \"open", noticeUnclosedQuote},
        {"T=echo " + std::string(260, 'a'), noticeTooLong},
    };
    for (const auto& [def, notice] : cases) {
        ToolCommand cmd = ExpandTool(def, ToolContext());
        EXPECT_EQ(cmd.notice, notice) << def;
        // A refusal leaves no half-built words that a caller could run by mistake.
        EXPECT_TRUE(cmd.argv.empty()) << def;
    }
    // Over the limit only once the file name is in: refused, never cut.
    std::string def = "T=cat %f";
    // "cat " is 4 characters, so this name makes 262 and is refused; the next one, a character
    // shorter, makes 261 and still fits.
    ToolCommand cmd = ExpandTool(def, FileContext("/" + std::string(257, 'n')));
    EXPECT_EQ(cmd.notice, noticeTooLong);
    EXPECT_TRUE(ExpandTool(def, FileContext("/" + std::string(256, 'n'))).notice.empty());
    // A question after a line that is too long already is not asked.
    EXPECT_FALSE(ExpandTool("T=x %f %?", FileContext(std::string(300, 'n'))).needsAnswer);
}

TEST(ToolCommand, WaitAndSlashes) {
    ToolCommand filter = ExpandTool("Indent=indent %!%f", FileContext("a.c"));
    EXPECT_TRUE(filter.saveFile);
    EXPECT_TRUE(filter.wait) << "a tool that changes the file is always waited for";
    // Nothing here asks for waiting, which shows that %! alone turned it on above.
    EXPECT_FALSE(ExpandTool("T=x %f", FileContext("a.c")).wait);
    // %/ changes the definition's own backslashes, wherever it stands, but not a file name's.
    ToolCommand slashes = ExpandTool("T=ls dir\\sub %f %/", FileContext("odd\\name"));
    EXPECT_EQ(slashes.argv, (Words{"ls", "dir/sub", "odd\\name"}));
    // %% is taken first as a plain percent sign, so the slash after it is ordinary text and the
    // backslash stays.
    EXPECT_EQ(ExpandTool("T=ls dir\\sub %%/", ToolContext()).argv, (Words{"ls", "dir\\sub", "%/"}));
    EXPECT_EQ(ExpandTool("T=ls a\\b %\\", ToolContext()).argv, (Words{"ls", "a\\b"}));
}

TEST(ToolCommand, LabelAndCommandText) {
    EXPECT_EQ(ToolLabel("Grep sources=grep x"), "Grep sources");
    // With no '=' the whole definition serves as the label, cut here from 40 characters to 31.
    EXPECT_EQ(ToolLabel(std::string(40, 'L')), std::string(31, 'L'));
    ToolCommand whole = ExpandTool("echo hi", ToolContext());
    EXPECT_EQ(whole.label, "echo hi");
    EXPECT_EQ(whole.argv, (Words{"echo", "hi"}));
    EXPECT_EQ(ExpandTool(defaultTools[0], ToolContext()).prompt, "Enter grep search pattern");
}

// The definition's own patterns are matched; names that start with '-' cannot become options.
class ToolPatterns : public shelltest::ScratchFolder {};

TEST_F(ToolPatterns, OwnPatternsAreMatched) {
    for (const char* name : {"-f.c", "b.c", "a b.c", "c.h", "$(id).c"})
        shelltest::writeFile(path(name), "x\n");
    ToolContext ctx = FileContext("*.c");
    // Patterns are matched in this folder, and the names come back without its path.
    ctx.folder = dir;
    // Matches come in byte order, '$' before '-' before letters, whatever order the files were
    // made in. The last word is the file name from %f, left alone although four files would match
    // it.
    EXPECT_EQ(ExpandTool("T=grep -Hn x *.c %f", ctx).argv,
              (Words{"grep", "-Hn", "x", "$(id).c", "./-f.c", "a b.c", "b.c", "*.c"}));
    EXPECT_EQ(ExpandTool("T=grep \"*.c\" *.z --include=*.c", ctx).argv,
              (Words{"grep", "*.c", "*.z", "--include=*.c"}))
        << "quoted and unmatched patterns stay as written";
    // This splitter matches wildcards but knows no %-codes, so "50%" passes here while ExpandTool
    // refuses it.
    EXPECT_EQ(SplitToolWords("*.h -R 50%", dir), (Words{"c.h", "-R", "50%"}));
}

} // namespace
