// The expansion of a user tool's definition into the words its program is started with.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// What a tool's %-codes can stand for: the window it runs from, the open project and the
// answers the user has given to its questions so far.
struct ToolContext {
    std::string fileName; // the window's file; empty for the console or an unnamed window
    bool projectOpen = false;
    std::string binDir;
    std::string objDir;
    std::string srcDir;
    std::string targetFile;
    // The answers to the definition's %? questions, in order.
    std::vector<std::string> answers;
    // The folder the tool's own wildcard patterns are matched in; empty for ours.
    std::string folder;
};

// A definition expanded. When `notice` is set the tool must not run; when `needsAnswer` is set
// the user must first answer `prompt` (append the reply to ToolContext::answers and expand
// again).
struct ToolCommand {
    std::string label;       // the menu text: what stands before the first '=', 31 at most
    std::string commandLine; // the command with its codes expanded, as the console shows it
    std::vector<std::string> argv;
    std::string notice;
    bool needsAnswer = false;
    std::string prompt;
    bool capture = false; // %>: the output goes to the console
    std::string prefix = "> ";
    bool saveFile = false;   // %!: save before, reload after (implies wait)
    bool saveAll = false;    // %*
    bool inTerminal = false; // %:
    bool wait = false;       // %. (and %!, and %>)
    bool minimized = false;  // %_ (no meaning here)
};

// The longest command line a tool may expand to; a longer one is refused, never cut.
constexpr size_t maxToolCommand = 261;
constexpr size_t maxToolLabel = 31;
constexpr size_t maxToolPrompt = 79;

// The menu text of a definition: what precedes the first '=' (all of it when there is none),
// at most 31 characters.
std::string ToolLabel(std::string_view definition);

// Expands a definition. The literal text of the command splits into words at blanks; double
// quotes group and are dropped, and inside them a backslash keeps a '"' or a '\'. Each %-code
// puts its text into the current word as it stands: an expansion is never split again and
// never matched as a wildcard pattern, so a file called `a b.c` or `*.c` is one argument. A
// word of the definition's own that holds an unquoted '*', '?' or '[' (and no expansion) is
// replaced by the names it matches, sorted, each one that starts with '-' written "./-..."
// so that the program cannot take it for an option; with no match the word stays as written.
ToolCommand ExpandTool(std::string_view definition, const ToolContext& context);

// Splits a text of literal words as ExpandTool splits a definition that has no %-codes
// (wildcard patterns matched in folder). Used for argument texts the user writes, like ctags'.
std::vector<std::string> SplitToolWords(std::string_view text, const std::string& folder);

// The notices a definition can be refused with.
extern const char* const noticeNeedsFile;
extern const char* const noticeNeedsProject;
extern const char* const noticeInvalidCode;
extern const char* const noticeUnclosedQuote;
extern const char* const noticeTooLong;
