// Command-line splitting and wildcard expansion.
#include "platform/os/CommandLine.h"

#include <glob.h>

namespace plat {

namespace {

struct Word {
    std::string text;
    std::string pattern; // the text with quoted wildcards made literal for glob()
    bool wild = false;   // a wildcard stands outside quotes
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isWildcard(char c) {
    return c == '*' || c == '?' || c == '[';
}

std::vector<Word> splitWords(const std::string& line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size()) break;
        Word w;
        bool quoted = false;
        for (; i < line.size() && (quoted || !isBlank(line[i])); ++i) {
            if (line[i] == '"') {
                quoted = !quoted;
                continue;
            }
            // Inside quotes a backslash keeps a quote or a backslash; elsewhere it is ordinary,
            // so that names holding backslashes pass as they are.
            if (quoted && line[i] == '\\' && i + 1 < line.size() &&
                (line[i + 1] == '"' || line[i + 1] == '\\'))
                ++i;
            char c = line[i];
            if (!quoted && isWildcard(c)) w.wild = true;
            w.text += c;
            // A bracket expression of one character matches it literally, where a backslash
            // would not: backslashes are ordinary characters here.
            if (quoted && isWildcard(c))
                w.pattern += std::string("[") + c + "]";
            else
                w.pattern += c;
        }
        words.push_back(std::move(w));
    }
    return words;
}

// Text that glob() matches as it is: each wildcard becomes a bracket expression of itself.
std::string literal(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (isWildcard(c))
            out += std::string("[") + c + "]";
        else
            out += c;
    }
    return out;
}

// Adds what a word matches to out, or the word itself when nothing does. A relative
// pattern is matched under folder, and the folder is taken off the names again, so that the
// child, which starts in that folder, gets the names as the user wrote them.
void expand(const Word& w, const std::string& folder, std::vector<std::string>& out) {
    bool relative = !folder.empty() && w.text[0] != '/';
    std::string prefix = relative ? folder + (folder.back() == '/' ? "" : "/") : std::string();
    glob_t g{};
    int rc = ::glob((literal(prefix) + w.pattern).c_str(), GLOB_NOESCAPE, nullptr, &g);
    if (rc != 0 || g.gl_pathc == 0) {
        out.push_back(w.text);
    } else {
        for (size_t k = 0; k < g.gl_pathc; ++k)
            out.push_back(g.gl_pathv[k] + prefix.size());
    }
    ::globfree(&g);
}

} // namespace

std::vector<std::string> splitCommandLine(const std::string& line, const std::string& folder) {
    std::vector<std::string> argv;
    std::vector<Word> words = splitWords(line);
    for (size_t k = 0; k < words.size(); ++k) {
        if (k > 0 && words[k].wild)
            expand(words[k], folder, argv);
        else
            argv.push_back(std::move(words[k].text));
    }
    return argv;
}

std::string quoteWord(const std::string& word) {
    bool plain = !word.empty();
    for (char c : word)
        plain = plain && !isBlank(c) && !isWildcard(c) && c != '"';
    if (plain) return word;
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

} // namespace plat
