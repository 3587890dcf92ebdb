// Finding a plain pattern in a line: two bytes sixteen places at a time, then whole compares.
#include "zu/textedit/zuTextSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Sixteen bytes at once through the compiler's vector types, which become the processor's own
// vector instructions where it has them and plain word operations where it has not.
using Bytes = unsigned char __attribute__((vector_size(16)));
using Flags = signed char __attribute__((vector_size(16)));
constexpr int width = 16;
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "candidate order reads the low byte first");

unsigned char Lower(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

template <bool fold> unsigned char Byte(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return fold ? Lower(u) : u;
}

// One bit for each byte of all ones, the first byte's bit lowest.
unsigned Bits(Flags f) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(f)));
#else
    std::uint64_t half[2];
    std::memcpy(half, &f, sizeof half);
    auto eight = [](std::uint64_t w) {
        return static_cast<unsigned>((((w >> 7) & 0x0101010101010101) * 0x0102040810204080) >> 56);
    };
    return eight(half[0]) | eight(half[1]) << 8;
#endif
}

template <bool fold> Bytes Load(const char* p) {
    Bytes v;
    std::memcpy(&v, p, sizeof v);
    if (fold) {
        Flags upper = (v - static_cast<unsigned char>('A')) < static_cast<unsigned char>(26);
        v |= reinterpret_cast<Bytes>(upper & static_cast<signed char>('a' - 'A'));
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
    Flags both = (Load<fold>(p + nearAt) == nearByte) & (Load<fold>(p + farAt) == farByte);
    return Bits(both);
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
