// Sixteen bytes at a time, for scans of text that look at every byte.
#pragma once
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

// The compiler's vector types become the processor's vector instructions where it has them and
// word operations where it has not.
using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Flags16 = signed char __attribute__((vector_size(16)));
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "flagBits puts the first byte lowest");

inline Bytes16 loadBytes16(const char* p) {
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// One bit for each byte whose flag is set (all ones), the first byte's bit lowest, with word
// operations only: the form for processors without SSE2.
inline unsigned flagBitsByWords(Flags16 f) {
    unsigned long long half[2];
    std::memcpy(half, &f, sizeof half);
    auto eight = [](unsigned long long w) {
        return static_cast<unsigned>((((w >> 7) & 0x0101010101010101) * 0x0102040810204080) >> 56);
    };
    return eight(half[0]) | eight(half[1]) << 8;
}

inline unsigned flagBits(Flags16 f) {
#if defined(__SSE2__)
    return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(f)));
#else
    return flagBitsByWords(f);
#endif
}

} // namespace plat
