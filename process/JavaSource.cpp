// Finding the package declaration of a Java source.
#include "process/JavaSource.h"

#include <cctype>

#include "platform/os/Files.h"

namespace {

// A package declaration comes before any type, so a file whose first 64 KB hold none has none.
constexpr size_t headLimit = 64 * 1024;

// Reads the package name from the start of a Java source with a small scan by index. javaPackageOf
// loads the head of the file and javaPackageIn steps through it with skipSpace and identEnd. A
// missing or malformed declaration and an unreadable file all give an empty string. Bytes from
// 0x80 up count as identifier characters, so UTF-8 names stay whole.
bool isIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Skips blanks and comments from i; answers the next position.
size_t skipSpace(const std::string& t, size_t i) {
    while (i < t.size()) {
        if (std::isspace(static_cast<unsigned char>(t[i]))) {
            ++i;
        } else if (t.compare(i, 2, "//") == 0) {
            size_t e = t.find('\n', i);
            i = e == std::string::npos ? t.size() : e + 1;
        } else if (t.compare(i, 2, "/*") == 0) {
            size_t e = t.find("*/", i + 2);
            i = e == std::string::npos ? t.size() : e + 2;
        } else {
            break;
        }
    }
    return i;
}

size_t identEnd(const std::string& t, size_t i) {
    while (i < t.size() && isIdentChar(t[i]))
        ++i;
    return i;
}

} // namespace

std::string javaPackageIn(const std::string& text) {
    // Steps over a UTF-8 byte order mark, which would otherwise hide the first word.
    size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    i = skipSpace(text, i);
    size_t e = identEnd(text, i);
    if (text.compare(i, e - i, "package") != 0 || e - i != 7) return std::string();
    std::string name;
    // Each round reads one part and i + 1 passes its dot: "com . acme ;" gives "com.acme", while
    // "com.;" gives an empty string.
    for (i = skipSpace(text, e);; i = skipSpace(text, i + 1)) {
        e = identEnd(text, i);
        if (e == i) return std::string();
        name.append(text, i, e - i);
        i = skipSpace(text, e);
        if (i < text.size() && text[i] == ';') return name;
        if (i >= text.size() || text[i] != '.') return std::string();
        name += '.';
    }
}

std::string javaPackageOf(const std::string& path) {
    plat::FileReader f;
    if (!f.open(path)) return std::string();
    std::string head(headLimit, '\0');
    size_t got = 0;
    while (got < headLimit) {
        // A read may return less than asked, so reading goes on until the head is full or the file
        // ends or fails.
        long n = f.read(head.data() + got, headLimit - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    head.resize(got);
    return javaPackageIn(head);
}
