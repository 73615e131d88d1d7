// The stand-in's native calls: result storage, overrides, the game's handler
// and the call log that tests read.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ScriptHookV.h"
#include "tolvane/NativeGateway.h"
#include "tolvane/SimControl.h"

using namespace tolvane::platform;

namespace {

constexpr UINT64 kHash = 0x43A66C31C68491C0ull;

// Makes one call in the order the interface needs: nativeInit with the hash, one nativePush64 per
// argument, then nativeCall, which returns the result storage. The tests read that storage before
// they make another call, since a later call zeroes it.
PUINT64 Call(UINT64 hash, std::vector<UINT64> args = {}) {
    nativeInit(hash);
    for (UINT64 arg : args)
        nativePush64(arg);
    return nativeCall();
}

std::vector<std::uint64_t> Slots(std::size_t index) {
    std::vector<std::uint64_t> slots(64);
    // Trims the buffer to the number of slots reported. 64 is ample, as a call keeps no more than
    // kMaxArgumentSlots.
    slots.resize(tvsim_call_slots(index, slots.data(), slots.size()));
    return slots;
}

class NativeCalls : public testing::Test {
protected:
    void SetUp() override {
        // The log, the overrides and the handler are shared by the process, so all three are
        // reset. TearDown repeats this to keep a test's handler from answering later calls.
        tvsim_clear_calls();
        tvsim_clear_all_results();
        SetNativeHandler(nullptr);
    }
    void TearDown() override { SetUp(); }
};

}  // namespace

TEST_F(NativeCalls, ResultStorageIsZeroedBeforeEachCall) {
    PUINT64 result = Call(kHash);
    for (std::size_t i = 0; i < kResultSlots; ++i)
        result[i] = ~0ull;
    result = Call(kHash);
    for (std::size_t i = 0; i < kResultSlots; ++i)
        EXPECT_EQ(result[i], 0u) << i;
}

TEST_F(NativeCalls, OverrideFillsItsBytesAndLeavesTheRestZero) {
    const unsigned char bytes[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    ASSERT_EQ(tvsim_set_result(kHash, bytes, 24), 0);
    PUINT64 result = Call(kHash);
    EXPECT_EQ(std::memcmp(result, bytes, 24), 0);
    // 24 bytes fill slots 0 to 2 exactly, so slot 3 is the first that has to stay zero.
    EXPECT_EQ(result[3], 0u);

    const unsigned char minusOne[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(tvsim_set_result(kHash, minusOne, 4), 0);  // replaces the earlier one
    // The four bytes fill the low half of slot 0. A zero upper half shows that -1 is not
    // sign-extended and that bytes 5 to 8 of the earlier override are gone.
    EXPECT_EQ(Call(kHash)[0], 0x00000000FFFFFFFFull);
    EXPECT_EQ(Call(kHash + 1)[0], 0u);  // other natives are not touched

    tvsim_clear_result(kHash);
    EXPECT_EQ(Call(kHash)[0], 0u);
}

TEST_F(NativeCalls, OverrideOfMoreThanOneVector3IsRefused) {
    const unsigned char bytes[25] = {};
    EXPECT_EQ(tvsim_set_result(kHash, bytes, 25), -1);
    EXPECT_EQ(tvsim_set_result(kHash, nullptr, 4), -1);
    // A refused override must leave nothing behind, so the call still gives zero.
    EXPECT_EQ(Call(kHash)[0], 0u);
}

namespace {

std::vector<bool> seenOverridden;

// Writes a result only when no override exists. Adding the argument count shows that the call's
// details arrive: one argument gives 43.
void AnswerFortyTwo(const NativeCallView &call, std::uint64_t *result, bool overridden) {
    seenOverridden.push_back(overridden);
    if (!overridden)
        result[0] = 42 + call.argCount;
}

}  // namespace

TEST_F(NativeCalls, GameHandlerAnswersUnlessATestOverrides) {
    seenOverridden.clear();
    SetNativeHandler(&AnswerFortyTwo);
    EXPECT_EQ(Call(kHash, {5})[0], 43u);
    const unsigned char seven[1] = {7};
    tvsim_set_result(kHash, seven, 1);
    EXPECT_EQ(Call(kHash, {5})[0], 7u);
    // The handler runs for both calls, even when an override supplies the answer; only the flag
    // tells it so.
    EXPECT_EQ(seenOverridden, (std::vector<bool>{false, true}));
}

TEST_F(NativeCalls, EveryCallIsRecordedWithItsSlots) {
    Call(kHash, {0x00000000FFFFFFFFull, 0x3F800000});
    Call(0x1234);
    Call(kHash, {7});
    ASSERT_EQ(tvsim_call_count(), 3u);
    EXPECT_EQ(tvsim_call_hash(0), kHash);
    EXPECT_EQ(Slots(0), (std::vector<std::uint64_t>{0x00000000FFFFFFFFull, 0x3F800000}));
    EXPECT_EQ(tvsim_call_hash(1), 0x1234u);
    EXPECT_EQ(tvsim_call_slot_count(1), 0u);
    EXPECT_EQ(Slots(2), (std::vector<std::uint64_t>{7}));
    EXPECT_EQ(tvsim_call_thread(0), static_cast<int>(ThreadRole::Other));
    EXPECT_EQ(tvsim_call_thread(3), -1);  // past the end
    tvsim_clear_calls();
    EXPECT_EQ(tvsim_call_count(), 0u);
}

TEST_F(NativeCalls, TwentyFourArgumentsArriveInOrder) {
    std::vector<UINT64> args;
    // The factor repeats i in all eight bytes, so 3 becomes 0x0303030303030303 and a swapped or
    // shortened slot would show.
    for (UINT64 i = 1; i <= 24; ++i)
        args.push_back(i * 0x0101010101010101ull);
    Call(kHash, args);
    EXPECT_EQ(Slots(0), args);
}

TEST_F(NativeCalls, ArgumentsBeyondThirtyTwoAreDropped) {
    std::vector<UINT64> args(40);
    for (std::size_t i = 0; i < args.size(); ++i)
        args[i] = i;
    Call(kHash, args);
    // Of 40 arguments the first 32 stay in order and the last 8 are lost; the call itself still
    // goes through.
    EXPECT_EQ(Slots(0), std::vector<std::uint64_t>(args.begin(), args.begin() + kMaxArgumentSlots));
    Call(kHash, {9});  // the next call starts afresh
    EXPECT_EQ(Slots(1), (std::vector<std::uint64_t>{9}));
}

TEST_F(NativeCalls, LogKeepsTheNewestCallsAndCountsTheLostOnes) {
    // Has to equal the log's capacity. With five calls more than that, hashes 0 to 4 fall out,
    // index 0 becomes the oldest one kept, 5, and the last index holds 32768 + 4 = 32772.
    constexpr std::size_t kKept = 32768;
    for (std::uint64_t i = 0; i < kKept + 5; ++i)
        Call(i, {i, i + 1});
    EXPECT_EQ(tvsim_call_count(), kKept);
    EXPECT_EQ(tvsim_calls_dropped(), 5u);
    EXPECT_EQ(tvsim_call_hash(0), 5u);
    EXPECT_EQ(Slots(0), (std::vector<std::uint64_t>{5, 6}));
    EXPECT_EQ(tvsim_call_hash(kKept - 1), kKept + 4);
    EXPECT_EQ(Slots(kKept - 1), (std::vector<std::uint64_t>{kKept + 4, kKept + 5}));
    // Clearing resets the count of lost calls as well as the entries.
    tvsim_clear_calls();
    EXPECT_EQ(tvsim_calls_dropped(), 0u);
    Call(1);
    EXPECT_EQ(tvsim_call_count(), 1u);
}

TEST(GameVersion, IsWhatTheGameSet) {
    SetGameVersion(4);
    EXPECT_EQ(getGameVersion(), 4);
    SetGameVersion(VER_1_0_350_1_STEAM);
    EXPECT_EQ(getGameVersion(), VER_1_0_350_1_STEAM);
}
