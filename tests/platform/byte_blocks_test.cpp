// The sixteen-byte flag masks that the line, encoding and search scans are built on.
#include <gtest/gtest.h>

#include "platform/os/ByteBlocks.h"

namespace {

plat::Flags16 flagsOf(unsigned mask) {
    plat::Flags16 f{};
    for (int i = 0; i < 16; ++i) f[i] = (mask >> i & 1) ? -1 : 0;
    return f;
}

// The word form stands in for SSE2 on other processors, so it must give the same bits for
// every one of the 65536 masks a comparison can make.
TEST(ByteBlocks, TheWordFormAndTheVectorFormGiveEveryMaskAlike) {
    for (unsigned mask = 0; mask < 0x10000; ++mask) {
        plat::Flags16 f = flagsOf(mask);
        ASSERT_EQ(plat::flagBitsByWords(f), mask);
        ASSERT_EQ(plat::flagBits(f), mask);
    }
}

TEST(ByteBlocks, AComparisonFlagsTheBytesThatMatchFirstByteLowest) {
    const char text[] = "a\nbc\r\nxxxxxxxxx\n";
    plat::Bytes16 v = plat::loadBytes16(text);
    unsigned ends = plat::flagBits((v == '\n') | (v == '\r'));
    EXPECT_EQ(ends, 1u << 1 | 1u << 4 | 1u << 5 | 1u << 15);
    EXPECT_EQ(plat::flagBitsByWords((v == '\n') | (v == '\r')), ends);
}

} // namespace
