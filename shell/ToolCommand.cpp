// The expansion of a user tool's definition into the words its program is started with.
#include "shell/ToolCommand.h"

#include "platform/os/CommandLine.h"

const char* const noticeNeedsFile =
    "This tool must be run from a window\n with an open  named file";
const char* const noticeNeedsProject = "This tool must be run with a valid open Tavo Project";
const char* const noticeInvalidCode = "Invalid % command in tool definition.";
const char* const noticeUnclosedQuote = "Missing closing \" in tool definition.";
const char* const noticeTooLong =
    "The tool's command line would be longer than 261 characters; the tool was not run.";

namespace {

// The definitions are limited to 261 characters; a '=' further on is part of the command.
constexpr size_t maxDefinition = 262;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isWildcard(char c) {
    return c == '*' || c == '?' || c == '[';
}

// One word while it is being built: its text in the command-line splitter's own form, so that
// the splitter gives back exactly the literal parts and the expansions, and matches only the
// definition's unquoted wildcards.
struct PendingWord {
    std::string line;
    bool wild = false;    // an unquoted wildcard of the definition's own
    bool path = false;    // holds a file or project name
    bool written = false; // holds a character or quotes that the definition wrote
};

// Walks a command text once, code by code.
class Expander {
public:
    // codes: '%' starts a code (else it is an ordinary character); slashes: '\\' of the
    // literal text becomes '/'.
    Expander(std::string_view text, const ToolContext& context, ToolCommand& result, bool codes,
             bool slashes)
        : text(text), context(context), result(result), codes(codes), slashes(slashes) {}

    // False when the tool must not run (a notice, or a question to ask first).
    bool Run();
    // The words of the command, once Run has answered true; the first is the program (never
    // matched as a pattern) unless the text holds arguments only.
    std::vector<std::string> Argv(bool program = true) const;

    bool sawSlashes = false; // a %/ code was met

private:
    bool Code(char c);
    bool Quoted(std::string& out); // the "..." right after a code, if there is one
    // path: the expansion names a file or folder of the window or the project.
    bool Insert(const std::string& expansion, bool path = false);
    bool FileCode(char c);
    bool ProjectCode(char c);
    bool Question();
    void Literal(char c);
    void EndWord();
    bool Refuse(const char* notice) {
        result.notice = notice;
        return false;
    }

    std::string_view text;
    const ToolContext& context;
    ToolCommand& result;
    bool codes;
    bool slashes;
    size_t i = 0;
    bool quoted = false;
    size_t questions = 0;
    PendingWord word;
    std::vector<PendingWord> words;
};

bool Expander::Run() {
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%' && codes) {
            if (!Code(++i < text.size() ? text[i] : '\0')) return false;
        } else if (isBlank(c) && !quoted) {
            EndWord();
            result.commandLine += c;
        } else if (c == '"') {
            quoted = !quoted;
            word.line += c;
            word.written = true;
            result.commandLine += c;
        } else if (c == '\\' && quoted && i + 1 < text.size() &&
                   (text[i + 1] == '"' || text[i + 1] == '\\')) {
            // An escape of the splitter's: kept whole, and the character it keeps.
            word.line += text.substr(i, 2);
            result.commandLine += text.substr(i, 2);
            word.written = true;
            ++i;
        } else {
            Literal(c);
        }
    }
    if (quoted) return Refuse(noticeUnclosedQuote);
    EndWord();
    if (result.commandLine.size() > maxToolCommand) return Refuse(noticeTooLong);
    return true;
}

void Expander::Literal(char c) {
    if (c == '\\' && slashes) c = '/';
    if (!quoted && isWildcard(c)) word.wild = true;
    word.line += c;
    word.written = true;
    result.commandLine += c;
}

void Expander::EndWord() {
    // A word made only of empty expansions (a project folder that is not set) is no word.
    if (word.written || !word.line.empty()) words.push_back(word);
    word = PendingWord();
}

// The expansion as the splitter must see it to give it back whole and never match it:
// escaped inside the definition's quotes, in quotes of its own elsewhere.
bool Expander::Insert(const std::string& expansion, bool path) {
    std::string escaped;
    for (char c : expansion) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    if (!expansion.empty()) word.line += quoted ? escaped : '"' + escaped + '"';
    word.path = word.path || path;
    result.commandLine += expansion;
    return true;
}

bool Expander::Code(char c) {
    switch (c) {
    case '%':
        Literal('%');
        return true;
    case 'F':
    case 'f':
    case 'R':
    case 'r':
        return FileCode(c);
    case 'B':
    case 'b':
    case 'O':
    case 'o':
    case 'S':
    case 's':
    case 'T':
    case 't':
        return ProjectCode(c);
    case '?':
        return Question();
    case '>':
        result.capture = true;
        result.wait = true;
        return Quoted(result.prefix);
    case '!':
        result.saveFile = result.wait = true;
        return true;
    case '*':
        result.saveAll = true;
        return true;
    case ':':
        result.inTerminal = true;
        return true;
    case '.':
        result.wait = true;
        return true;
    case '_':
        result.minimized = true;
        return true;
    case '/':
        sawSlashes = true;
        return true; // applied to the literal text (see ExpandTool)
    case '\\':
        return true; // '/' is the separator already
    default:
        return Refuse(noticeInvalidCode);
    }
}

// A double-quoted text right after the code replaces out; the closing quote is consumed.
bool Expander::Quoted(std::string& out) {
    if (i + 1 >= text.size() || text[i + 1] != '"') return true;
    size_t end = text.find('"', i + 2);
    if (end == std::string_view::npos) return Refuse(noticeUnclosedQuote);
    out = std::string(text.substr(i + 2, end - i - 2));
    i = end;
    return true;
}

bool Expander::FileCode(char c) {
    const std::string& name = context.fileName;
    if (name.empty()) return Refuse(noticeNeedsFile);
    if (c == 'F' || c == 'f') return Insert(name, true);
    // The extension is cut at the last '.' of the last path component only.
    size_t dot = name.rfind('.');
    size_t slash = name.rfind('/');
    bool inName = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return Insert(inName ? name.substr(0, dot) : name, true);
}

bool Expander::ProjectCode(char c) {
    if (!context.projectOpen) return Refuse(noticeNeedsProject);
    switch (c) {
    case 'B':
    case 'b':
        return Insert(context.binDir, true);
    case 'O':
    case 'o':
        return Insert(context.objDir, true);
    case 'S':
    case 's':
        return Insert(context.srcDir, true);
    default:
        if (context.targetFile.empty()) return Refuse(noticeNeedsProject);
        return Insert(context.binDir.empty() ? context.targetFile
                                             : context.binDir + "/" + context.targetFile,
                      true);
    }
}

bool Expander::Question() {
    std::string prompt = "Enter arguments for " + result.label + " Tool:";
    if (!Quoted(prompt)) return false;
    if (questions < context.answers.size()) return Insert(context.answers[questions++]);
    if (result.commandLine.size() > maxToolCommand) return Refuse(noticeTooLong);
    result.needsAnswer = true;
    result.prompt = prompt.substr(0, maxToolPrompt);
    return false;
}

// The words a pending word stands for: its text, or the names its pattern matches.
void AddWords(const PendingWord& w, bool program, const std::string& folder,
              std::vector<std::string>& argv) {
    // The splitter never matches its first word, so a word to be matched goes second.
    bool match = w.wild && !program;
    std::vector<std::string> got = plat::splitCommandLine((match ? "x " : "") + w.line, folder);
    if (match) got.erase(got.begin());
    std::string asWritten = plat::splitCommandLine(w.line).front();
    bool matched = match && !(got.size() == 1 && got[0] == asWritten);
    for (std::string& name : got) {
        if (matched && name[0] == '-') name = "./" + name;
        // A program named by a file or project code (the project's target) is that file,
        // never a namesake on PATH.
        if (program && w.path && name.find('/') == std::string::npos) name = "./" + name;
        argv.push_back(std::move(name));
    }
}

} // namespace

std::vector<std::string> Expander::Argv(bool program) const {
    std::vector<std::string> argv;
    for (size_t k = 0; k < words.size(); ++k)
        AddWords(words[k], program && k == 0, context.folder, argv);
    return argv;
}

namespace {

std::string_view CommandText(std::string_view definition) {
    size_t eq = definition.substr(0, maxDefinition).find('=');
    std::string_view command =
        eq == std::string_view::npos ? definition : definition.substr(eq + 1);
    size_t start = command.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : command.substr(start);
}

} // namespace

std::string ToolLabel(std::string_view definition) {
    size_t eq = definition.substr(0, maxDefinition).find('=');
    return std::string(definition.substr(0, eq).substr(0, maxToolLabel));
}

ToolCommand ExpandTool(std::string_view definition, const ToolContext& context) {
    ToolCommand result;
    result.label = ToolLabel(definition);
    std::string_view text = CommandText(definition);
    // %/ may stand after the text it changes: a first walk finds it.
    Expander probe(text, context, result, true, false);
    bool ok = probe.Run();
    if (ok && probe.sawSlashes) {
        result = ToolCommand();
        result.label = ToolLabel(definition);
        Expander again(text, context, result, true, true);
        ok = again.Run();
        if (ok) result.argv = again.Argv();
    } else if (ok) {
        result.argv = probe.Argv();
    }
    return result;
}

std::vector<std::string> SplitToolWords(std::string_view text, const std::string& folder) {
    ToolContext context;
    context.folder = folder;
    ToolCommand result;
    Expander words(text, context, result, false, false);
    return words.Run() ? words.Argv(false) : std::vector<std::string>();
}
