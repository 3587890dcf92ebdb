// A small scan of Java source for the class declarations around a line.
#include "process/JavaClassAt.h"

#include <cctype>
#include <vector>

namespace {

// Reads Java source one token at a time and keeps a stack of the named classes open at the current
// point. A class keyword arms wantName, the next word becomes pendingName, and the following
// opening brace pushes it with its brace depth; the matching closing brace pops it. newLine and
// step call note on the target line, which saves the joined names of the stack. The scan stops
// once it has passed that line.
struct OpenClass {
    std::string name;
    int depth; // the brace depth inside its body
};

bool identChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Joins from the outermost class inwards: Outer and Inner on the stack give "Outer$Inner", and an
// empty stack gives an empty name.
std::string binaryName(const std::vector<OpenClass>& open) {
    std::string name;
    for (const OpenClass& c : open)
        name += (name.empty() ? "" : "$") + c.name;
    return name;
}

class Scanner {
public:
    Scanner(std::string_view t, int l) : text(t), target(l) {
        if (target == 1) note();
    }

    std::string run() {
        while (i < text.size() && !done)
            step();
        return found;
    }

private:
    void newLine() {
        ++line;
        done = line > target;
        if (line == target) note();
    }
    // The deepest class open anywhere on the line is the one its code belongs to: a class
    // declared and closed on one line holds that line's code.
    void note() {
        // An equal depth replaces the earlier find: on "class A { } class B { }" the answer is B.
        if (open.size() < deepest) return;
        deepest = open.size();
        found = binaryName(open);
    }
    // Skips to the end of a literal that started with quote, counting its lines.
    void skipLiteral(char quote) {
        // A pair of quotes not followed by a third is an empty string, not a text block.
        bool block = quote == '"' && text.substr(i, 3) == "\"\"\"";
        i += block ? 3 : 1;
        while (i < text.size()) {
            char c = text[i];
            if (c == '\\') {
                i += 2;
                continue;
            }
            if (c == '\n') {
                newLine();
                if (!block) return;
            }
            if (block ? text.substr(i, 3) == "\"\"\"" : c == quote) {
                i += block ? 3 : 1;
                return;
            }
            ++i;
        }
    }
    void skipComment() {
        bool lineComment = text[i + 1] == '/';
        i += 2;
        while (i < text.size()) {
            if (text[i] == '\n') {
                // The line break is left for step, which counts it; counting it here too would
                // shift all later lines.
                if (lineComment) return;
                newLine();
            } else if (!lineComment && text.substr(i, 2) == "*/") {
                i += 2;
                return;
            }
            ++i;
        }
    }
    void word() {
        size_t start = i;
        while (i < text.size() && identChar(text[i]))
            ++i;
        std::string_view w = text.substr(start, i - start);
        if (wantName) {
            pendingName = std::string(w);
            // Later words leave pendingName alone, so "class Box extends Base" still opens Box.
            wantName = false;
        } else if ((w == "class" || w == "interface" || w == "enum" || w == "record") &&
                   lastSymbol != '.') {
            wantName = true;
        }
        lastSymbol = 'a';
    }
    void step() {
        char c = text[i];
        if (c == '\n') {
            newLine();
            ++i;
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            skipComment();
        } else if (c == '"' || c == '\'') {
            skipLiteral(c);
            lastSymbol = c;
        } else if (identChar(c)) {
            word();
        } else {
            if (c == '{') {
                ++depth;
                // Braces of methods, blocks and anonymous classes have no pending name; they raise
                // the depth but push no class.
                if (!pendingName.empty()) {
                    open.push_back({pendingName, depth});
                    if (line == target) note();
                }
                pendingName.clear();
            } else if (c == '}') {
                // With Outer's body at depth 1, a method's closing brace at depth 2 leaves Outer
                // open.
                if (!open.empty() && open.back().depth == depth) open.pop_back();
                --depth;
            } else if (c == ';') {
                pendingName.clear();
            }
            if (!std::isspace(static_cast<unsigned char>(c))) lastSymbol = c;
            // Only blanks may stand between keyword and name, so "record = 5" does not take a
            // later word for a class name.
            wantName = wantName && std::isspace(static_cast<unsigned char>(c));
            ++i;
        }
    }

    std::string_view text;
    int target;
    size_t i = 0;
    int line = 1;
    int depth = 0;
    bool done = false;
    bool wantName = false;
    char lastSymbol = 0;
    std::string pendingName;
    std::vector<OpenClass> open;
    std::string found;
    size_t deepest = 0;
};

} // namespace

std::string javaClassAtLine(std::string_view text, int line) {
    // jdbClassFor passes 0 by default and falls back to the file's short name on this empty
    // result.
    if (line < 1) return {};
    return Scanner(text, line).run();
}
