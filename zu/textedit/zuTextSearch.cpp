// Finding a plain pattern in a line: two bytes sixteen places at a time, then whole compares.
#include "zu/textedit/zuTextSearch.h"

#include "platform/os/ByteBlocks.h"

#include <algorithm>
#include <cstring>

namespace {

using plat::Bytes16;
using plat::Flags16;
constexpr int width = 16;

unsigned char Lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

template <bool fold> unsigned char Byte(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return fold ? Lower(u) : u;
}

template <bool fold> Bytes16 Load(const char* p) {
    Bytes16 v = plat::loadBytes16(p);
    if (fold) {
        Flags16 upper = (v - static_cast<unsigned char>('A')) < static_cast<unsigned char>(26);
        v |= reinterpret_cast<Bytes16>(upper & static_cast<signed char>('a' - 'A'));
    }
    return v;
}

// How common a byte is in source text: the higher, the more places a search would stop at.
int Commonness(unsigned char c) {
    static const char common[] = " etaoinsrlcdhu_pm\tf()g;,=*bv.y-k>/\"0w1x";
    const char* p = c ? std::strchr(common, c) : nullptr;
    return p ? static_cast<int>(sizeof common - static_cast<size_t>(p - common)) : 0;
}

} // namespace

zuTextSearch::zuTextSearch(const std::string& pattern, bool caseSensitive)
    : pat(pattern), len(static_cast<int>(pattern.size())), exact(caseSensitive) {
    if (!exact)
        for (char& c : pat)
            c = static_cast<char>(Lower(static_cast<unsigned char>(c)));
    ChooseAnchors();
}

// The two least common bytes of the pattern, at two different offsets when it has two.
void zuTextSearch::ChooseAnchors() {
    if (len == 0) return;
    auto byteAt = [&](int i) { return static_cast<unsigned char>(pat[static_cast<size_t>(i)]); };
    int rarest = 0;
    for (int i = 1; i < len; ++i)
        if (Commonness(byteAt(i)) < Commonness(byteAt(rarest))) rarest = i;
    int second = rarest == 0 && len > 1 ? 1 : 0;
    for (int i = 0; i < len; ++i)
        if (i != rarest && Commonness(byteAt(i)) < Commonness(byteAt(second))) second = i;
    nearAt = rarest < second ? rarest : second;
    farAt = rarest < second ? second : rarest;
    nearByte = byteAt(nearAt);
    farByte = byteAt(farAt);
}

int zuTextSearch::First(const char* text, int from, int end) const {
    if (len == 0) return -1;
    return exact ? FirstIn<false>(text, from, end) : FirstIn<true>(text, from, end);
}

int zuTextSearch::Last(const char* text, int end) const {
    if (len == 0) return -1;
    return exact ? LastIn<false>(text, end) : LastIn<true>(text, end);
}

template <bool fold> bool zuTextSearch::AnchorsAt(const char* p) const {
    return Byte<fold>(p[nearAt]) == nearByte && Byte<fold>(p[farAt]) == farByte;
}

template <bool fold> bool zuTextSearch::Matches(const char* p) const {
    if (!fold) return std::memcmp(p, pat.data(), static_cast<size_t>(len)) == 0;
    for (int i = 0; i < len; ++i)
        if (Byte<true>(p[i]) != static_cast<unsigned char>(pat[static_cast<size_t>(i)]))
            return false;
    return true;
}

// The starts base..base+15 of a block, as bits 0..15, where both anchor bytes stand.
template <bool fold> unsigned zuTextSearch::Hits(const char* p) const {
    return plat::flagBits((Load<fold>(p + nearAt) == nearByte) &
                          (Load<fold>(p + farAt) == farByte));
}

template <bool fold> int zuTextSearch::FirstIn(const char* text, int from, int end) const {
    int last = end - len; // the last start whose match fits
    if (last < from) return -1;
    if (last - from < width - 1) {
        for (int s = from; s <= last; ++s)
            if (AnchorsAt<fold>(text + s) && Matches<fold>(text + s)) return s;
        return -1;
    }
    for (int s = from;; s += width) {
        // The last block ends at the last start, and drops the starts it shares with the one
        // before, which were looked at already.
        int base = std::min(s, last - width + 1);
        for (unsigned hits = Hits<fold>(text + base) >> (s - base); hits; hits &= hits - 1) {
            int at = s + __builtin_ctz(hits);
            if (Matches<fold>(text + at)) return at;
        }
        if (base + width > last) return -1;
    }
}

template <bool fold> int zuTextSearch::LastIn(const char* text, int end) const {
    int top = end - len; // the last start whose match fits
    if (top < 0) return -1;
    if (top < width - 1) {
        for (int s = top; s >= 0; --s)
            if (AnchorsAt<fold>(text + s) && Matches<fold>(text + s)) return s;
        return -1;
    }
    for (int s = top;; s -= width) {
        // s is the highest start of the block; the first block drops those above it.
        int base = std::max(s - width + 1, 0);
        unsigned hits = Hits<fold>(text + base) & ((2u << (s - base)) - 1);
        for (; hits; hits &= ~(1u << (31 - __builtin_clz(hits)))) {
            int at = base + 31 - __builtin_clz(hits);
            if (Matches<fold>(text + at)) return at;
        }
        if (base == 0) return -1;
    }
}
