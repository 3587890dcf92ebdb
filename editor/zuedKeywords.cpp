// The keyword lists, each sorted once so that a word is found by binary search.
#include "editor/zuedKeywords.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// The words of a list written as one text, separated by blanks.
constexpr int CountWords(std::string_view text) {
    // A word is counted at its first character, the one at the start of the text or after a blank,
    // so repeated blanks add nothing. The static_asserts below use this at compile time: if a
    // blank were lost where two literals join, as in "default " "delete", two words would merge
    // and the count would fall by one.
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) ++n;
    return n;
}

// A sorted array of views into a list's text, together with the length of its longest word. It is
// filled once by the constructor and only read afterwards.
class WordList {
public:
    // The text is not copied, so its characters must outlive the object; the lists below are
    // string literals, which last for the whole run.
    explicit WordList(std::string_view text) {
        for (size_t at = 0; at < text.size();) {
            // After the last word find gives npos, which min turns into the text's size. For "cmp
            // eq" the words are [0, 3) and [4, 6), then at becomes 7 and the loop ends.
            size_t end = std::min(text.find(' ', at), text.size());
            // Two blanks in a row give an empty range, which is not stored; so an empty word is
            // never found.
            if (end > at) words.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        // The binary search in Has needs this order. The lists themselves need not be sorted: "cmp
        // eq ne gt" is not, and capitals sort before small letters.
        std::sort(words.begin(), words.end());
        for (std::string_view w : words)
            longest = std::max(longest, w.size());
    }
    // Longer words than the longest keyword are refused at once.
    bool Has(std::string_view word) const {
        return word.size() <= longest && std::binary_search(words.begin(), words.end(), word);
    }
    // The same with the word lowered first.
    bool HasLowered(std::string_view word) const {
        char buf[32];
        // Both tests come before the copy. The second keeps the loop inside buf whatever the list
        // holds, so a list searched this way can't usefully have words of more than 32 characters.
        if (word.size() > longest || word.size() > sizeof buf) return false;
        // Only the word asked for is lowered, not the list, so an entry with a capital would never
        // match here. The cast keeps tolower from getting a negative value.
        for (size_t i = 0; i < word.size(); ++i)
            buf[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
        return Has(std::string_view(buf, word.size()));
    }

private:
    std::vector<std::string_view> words;
    size_t longest = 0;
};

// Compared exactly, so TRUE and true are separate entries. A word added to any of these lists
// needs the count in the assertion below it raised as well.
constexpr std::string_view cppList =
    "FALSE NULL TRUE asm auto bool break case catch char class const const_cast continue default "
    "delete do double dynamic_cast else enum explicit extern false float for friend goto if "
    "inline int long mutable namespace new operator private protected public register "
    "reinterpret_cast return short signed sizeof static static_cast std string struct switch "
    "template this throw true try typedef typeid typename union unsigned using virtual void "
    "volatile wchar_t while";
static_assert(CountWords(cppList) == 67);

constexpr std::string_view javaList =
    "abstract boolean break byte case catch char class const continue default do double else "
    "extends false final finally float for future generic goto if implements import inner "
    "instanceof int interface long native new null operator outer package private protected "
    "public rest return short static String super switch synchronized this throw throws true try "
    "var void volatile while";
static_assert(CountWords(javaList) == 57);

constexpr std::string_view perlList =
    "bless caller close continue do else elsif for foreach goto if import last local my next no "
    "open package print pop push redo require return tie split sub system untie until unless use "
    "while";
static_assert(CountWords(perlList) == 34);

// Kept apart from perlList because the C family colourer gives these words the operator colour; it
// asks for keywords first, so a word in both lists would show as a keyword.
constexpr std::string_view perlOperatorList = "cmp eq ne gt lt ge le";
static_assert(CountWords(perlOperatorList) == 7);

// Must stay in small letters for HasLowered. "true" and "false" stand without dots because the
// Fortran colourer passes only the letters between the dots of .TRUE.
constexpr std::string_view fortranList =
    "assign backspace block call character close common complex continue data dimension do "
    "double else elseif end enddo endif endfile entry equivalence external file format function "
    "go goto if implicit inquire integer intrinsic logical open parameter pause precision print "
    "program read real return rewind save stop subroutine then to while write include none true "
    "false";
static_assert(CountWords(fortranList) == 54);

// "filedset" is how the tag list has long spelled "fieldset"; both are taken.
constexpr std::string_view htmlList =
    "a address applet area b base basefont bdo bgsound big blink blockquote body br button "
    "caption center cite code col colgroup dd del dfn dir div dl dt em embed filedset fieldset "
    "font form frame frameset h1 h2 h3 h4 h5 h6 head hr html i iframe ilayer img input ins "
    "isindex kbd label layer legend li link listing map marquee menu meta multicol nobr noframes "
    "nolayer noscript object ol option p param plaintext pre q s samp script select small spacer "
    "span strike strong style sub sup table tbody td textarea tfoot th thead title tr tt u ul var "
    "wbr xmp";
static_assert(CountWords(htmlList) == 103);

// These are built during static initialisation, so the lookups below must not be called from the
// initialiser of a static object in another source file, which may run earlier.
const WordList cppWords(cppList);
const WordList javaWords(javaList);
const WordList perlWords(perlList);
const WordList perlOperators(perlOperatorList);
const WordList fortranWords(fortranList);
const WordList htmlTags(htmlList);

} // namespace

bool zuedIsCppKeyword(std::string_view word) {
    return cppWords.Has(word);
}

bool zuedIsJavaKeyword(std::string_view word) {
    return javaWords.Has(word);
}

bool zuedIsPerlKeyword(std::string_view word) {
    return perlWords.Has(word);
}

bool zuedIsPerlWordOperator(std::string_view word) {
    return perlOperators.Has(word);
}

bool zuedIsFortranKeyword(std::string_view word) {
    return fortranWords.HasLowered(word);
}

bool zuedIsHtmlTag(std::string_view word) {
    // The cut can't change the answer: a word of 80 characters or more is still 79 long after it,
    // far beyond the longest tag, and is refused by length.
    return htmlTags.HasLowered(word.substr(0, 79));
}
