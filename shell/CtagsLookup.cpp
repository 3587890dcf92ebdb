// Generating the tags file with ctags, and looking names up in it.
#include "shell/CtagsLookup.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/tavoPrefs.h"

// Builds the ctags command line and turns the tags file found in a folder into console lines. A
// look-up runs from LookupTag through ReadTags, which loads the file whole, to TagMessages, which
// hands each line to TagMessage. The parser accepts only numeric addresses, so the -n here and the
// digit test in TagMessage belong together. Nothing is kept between look-ups: the file is read
// afresh each time.
const char* const ctagsOptions = "-n -f tags --recurse=yes --kinds-C=+px --kinds-C++=+px";

namespace {

constexpr int cppLanguage = 1;
constexpr int javaLanguage = 3;

const char* CppKind(char letter) {
    switch (letter) {
    case 'A':
        return "access";
    case 'C':
    case 'c':
        return "class";
    case 'd':
        return "defines";
    case 'e':
        return "enum";
    case 'f':
        return "func";
    case 'g':
        return "enum name";
    case 'm':
        return "member";
    case 'n':
        return "namespace";
    case 'p':
        return "prototype";
    case 's':
        return "struct";
    case 't':
        return "typedef";
    case 'u':
        return "union";
    case 'v':
        return "var";
    case 'x':
        return "extern";
    default:
        return "other";
    }
}

// A letter can differ from its C++ meaning: 'f' is a field here but a function there, and 'm' a
// method rather than a member.
const char* JavaKind(char letter) {
    switch (letter) {
    case 'c':
        return "class";
    case 'f':
        return "field";
    case 'i':
        return "interface";
    case 'm':
        return "method";
    case 'p':
        return "package";
    default:
        return "other";
    }
}

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// Reads the whole tags file of folder into text. An error line for the console when it cannot.
std::optional<std::string> ReadTags(const std::string& folder, std::string& text) {
    std::string path = folder.empty() ? "tags" : folder + "/tags";
    // O_NONBLOCK keeps the open from hanging when tags is a FIFO with no writer; the type is then
    // checked on the open descriptor, so it is the checked file that gets read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::string("  ! No tags file found. Try Build->Generate ctags first!");
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::string("  ! The tags file is not a regular file.");
    }
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(n));
    // errno is saved before close can overwrite it.
    int err = n < 0 ? errno : 0;
    ::close(fd);
    if (err) return "  ! Unable to read the tags file: " + std::string(std::strerror(err));
    return std::nullopt;
}

} // namespace

std::string CtagsArguments(const tavoPrefs& prefs, const std::string& projectArgs) {
    return projectArgs.empty() ? prefs.ctagsDefault : projectArgs;
}

std::vector<std::string> CtagsCommand(const std::string& args, const std::string& folder) {
    std::vector<std::string> argv = SplitToolWords(std::string("ctags ") + ctagsOptions, "");
    for (std::string& word : SplitToolWords(args, folder))
        argv.push_back(std::move(word));
    return argv;
}

std::string TagKindName(char letter, int language) {
    if (language == cppLanguage) return CppKind(letter);
    if (language == javaLanguage) return JavaKind(letter);
    return std::string(1, letter);
}

std::optional<std::string> TagMessage(std::string_view line, std::string_view word, int language) {
    // The TAB required right after word makes this a whole-name match: looking up main skips a
    // line for mainLoop.
    if (word.empty() || line.size() <= word.size() || line.substr(0, word.size()) != word ||
        line[word.size()] != '\t')
        return std::nullopt;
    // Line ends go first, so that a file with CRLF lines leaves no carriage return in the last
    // field shown.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    std::string_view rest = line.substr(word.size() + 1);
    size_t tab = rest.find('\t');
    if (tab == 0 || tab == std::string_view::npos) return std::nullopt;
    std::string_view file = rest.substr(0, tab);
    rest.remove_prefix(tab + 1);
    size_t semi = rest.find(";\"");
    // A tag located by a search pattern, such as /^main/;", fails the digit test and gives no
    // message.
    if (semi == std::string_view::npos || !AllDigits(rest.substr(0, semi))) return std::nullopt;
    std::string message =
        "  ! " + std::string(file) + ":" + std::string(rest.substr(0, semi)) + ":";
    rest.remove_prefix(semi + 2);
    // With language 1, the fields main, src/a.c, 12;", f and file: become "  ! src/a.c:12:", then
    // TAB func, then TAB file:. The kind is one letter, and the copy starts right after it, so the
    // next TAB is kept.
    if (rest.size() >= 2 && rest[0] == '\t') {
        message += '\t' + TagKindName(rest[1], language);
        message += rest.substr(2);
    }
    return message;
}

std::vector<std::string> TagMessages(std::string_view tagsText, std::string_view word,
                                     int language) {
    std::vector<std::string> found;
    while (!tagsText.empty()) {
        size_t nl = tagsText.find('\n');
        std::string_view line = tagsText.substr(0, nl);
        if (auto message = TagMessage(line, word, language)) found.push_back(*message);
        // Without a final newline nl is npos, and nl + 1 would wrap to 0 and repeat the last line
        // forever; the whole rest is dropped instead.
        tagsText.remove_prefix(nl == std::string_view::npos ? tagsText.size() : nl + 1);
    }
    return found;
}

void LookupTag(const std::string& word, int language, ToolHost& host) {
    if (word.empty() || word[0] == ' ') return;
    MessageSink& console = host.Console();
    host.RaiseConsole();
    // Any code but borlandMessages has console lines read in the gcc form, which the file:line: of
    // TagMessage follows.
    console.SetMessageLanguage(5);
    console.AddMessage("> Symbol: " + word);
    std::string text;
    if (auto error = ReadTags(host.Context().folder, text)) {
        console.AddMessage(*error);
        return;
    }
    std::vector<std::string> found = TagMessages(text, word, language);
    for (const std::string& message : found)
        console.AddMessage(message);
    if (found.empty()) console.AddMessage("  ! Symbol not found in ctags file.");
}
