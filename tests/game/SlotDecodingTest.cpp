/*
 * Checks the conversions between typed values and 64-bit slots. Values of 32 bits live in the low
 * half: reading ignores whatever the high half holds, and writing leaves it zero. Pointers use all
 * 64 bits.
 */
#include <gtest/gtest.h>

#include "SlotDecoding.h"

using namespace tolvane::game;

TEST(SlotDecoding, ThirtyTwoBitValuesUseTheLowHalfOnly) {
    EXPECT_EQ(SlotInt(0x00000000FFFFFFFFull), -1);
    EXPECT_EQ(SlotInt(0xDEADBEEF00000005ull), 5);
    EXPECT_EQ(SlotInt(0x0000000080000000ull), INT32_MIN);
    EXPECT_EQ(SlotUnsigned(0x00000000FFFFFFFFull), 4294967295u);
    EXPECT_EQ(SlotUnsigned(0xFFFFFFFF00000001ull), 1u);
}

TEST(SlotDecoding, FloatsAreSinglePrecisionBits) {
    EXPECT_EQ(SlotFloat(0x000000003F800000ull), 1.0f);
    EXPECT_EQ(SlotFloat(0x00000000BF000000ull), -0.5f);
    EXPECT_EQ(SlotFloat(0x123456783F800000ull), 1.0f);
    EXPECT_EQ(FloatSlot(1.0f), 0x000000003F800000ull);
    EXPECT_EQ(FloatSlot(-0.5f), 0x00000000BF000000ull);
}

TEST(SlotDecoding, IntsAreNotSignExtended) {
    // Sign extension would give all 64 bits set; the high half has to stay zero even for a
    // negative number.
    EXPECT_EQ(IntSlot(-1), 0x00000000FFFFFFFFull);
    EXPECT_EQ(IntSlot(2147483647), 0x000000007FFFFFFFull);
    EXPECT_EQ(UnsignedSlot(0xFFFFFFFFu), 0x00000000FFFFFFFFull);
}

TEST(SlotDecoding, PointersFillTheWholeSlot) {
    int value = 0;
    EXPECT_EQ(SlotPointer<int>(PointerSlot(&value)), &value);
    EXPECT_EQ(SlotPointer<int>(0), nullptr);
}

TEST(SlotDecoding, Vector3SlotsHoldOneComponentEachWithZeroPads) {
    // Filled with ones beforehand, so a pad that was not written would show up as FFFFFFFF in the
    // high half.
    std::uint64_t slots[3] = {~0ull, ~0ull, ~0ull};
    WriteVector3Slots(slots, 1.0f, -0.5f, 2.0f);
    EXPECT_EQ(slots[0], 0x000000003F800000ull);
    EXPECT_EQ(slots[1], 0x00000000BF000000ull);
    EXPECT_EQ(slots[2], 0x0000000040000000ull);
}
