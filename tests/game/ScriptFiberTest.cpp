// Script fibers: one turn per frame on the scheduling thread, waits by game
// time, unregistering, and the size of the stack.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "ScriptHookV.h"
#include "WindowsApi.h"
#include "tolvane/ScriptScheduler.h"
#include "tolvane/SimControl.h"
#include "tolvane/ThreadRole.h"

using namespace tolvane::platform;

namespace {

// The tests need only two distinct addresses as module handles; the values of these ints are not
// used.
int moduleA, moduleB;
HMODULE ModuleA() { return reinterpret_cast<HMODULE>(&moduleA); }
HMODULE ModuleB() { return reinterpret_cast<HMODULE>(&moduleB); }

// Script functions take no arguments and return nothing, so they report through this shared log.
// Its order is the order in which the scripts ran.
std::vector<std::string> turns;

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict for operator+
// with a literal on its left.
std::string Turn(char script, int number) {
    std::string turn(1, script);
    turn += std::to_string(number);
    return turn;
}
ThreadRole roleInside = ThreadRole::Other;
DWORD threadInside = 0;

// Starts each test at frame 0 and time 0 with an empty log, and drops the scripts afterwards so
// that none left in its endless loop gets a turn in the next test.
class ScriptFibers : public testing::Test {
protected:
    void SetUp() override {
        turns.clear();
        SetFrameClock(0, 0);
    }
    void TearDown() override {
        DropAllScripts();
        SetFrameClock(0, 0);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the scripts run, so the first turn after SetUp sees frame 1
            // and time 10. Each frame adds 10 to the game time.
            SetFrameClock(CurrentFrame() + 1, CurrentGameTime() + 10);
            RunScriptFrame();
        }
    }
};

void LoopA() {
    roleInside = CurrentThreadRole();
    threadInside = GetCurrentThreadId();
    // The counter is a local on the fiber's own stack. Numbers that go on rising show that
    // scriptWait returned into the same loop; a restarted script would log 1 again.
    for (int i = 1;; ++i) {
        turns.push_back(Turn('A', i) + '@' + std::to_string(CurrentFrame()));
        scriptWait(0);
    }
}

void LoopB() {
    for (int i = 1;; ++i) {
        turns.push_back(Turn('B', i));
        scriptWait(0);
    }
}

}  // namespace

TEST_F(ScriptFibers, OneTurnPerFrameOnTheSchedulingThread) {
    scriptRegister(ModuleA(), &LoopA);
    EXPECT_TRUE(turns.empty());  // registering runs nothing
    Frames(3);
    EXPECT_EQ(turns, (std::vector<std::string>{"A1@1", "A2@2", "A3@3"}));
    EXPECT_EQ(roleInside, ThreadRole::Script);
    // The script ran on the very thread that called RunScriptFrame. Only the role differs during
    // the turn, and the next check shows that it is put back afterwards.
    EXPECT_EQ(threadInside, GetCurrentThreadId());
    EXPECT_EQ(CurrentThreadRole(), ThreadRole::Other);
}

TEST_F(ScriptFibers, ScriptsTakeTurnsInRegistrationOrder) {
    scriptRegister(ModuleA(), &LoopA);
    scriptRegister(ModuleB(), &LoopB);
    Frames(2);
    EXPECT_EQ(turns, (std::vector<std::string>{"A1@1", "B1", "A2@2", "B2"}));
}

TEST_F(ScriptFibers, UnregisteredScriptIsNeverResumed) {
    scriptRegister(ModuleA(), &LoopA);
    scriptRegister(ModuleB(), &LoopB);
    Frames(1);
    scriptUnregister(ModuleA());
    EXPECT_EQ(RegisteredScriptCount(), 1u);
    Frames(2);
    // B goes on from 2 to 3 without a gap, so removing A neither restarts B nor costs it a turn.
    EXPECT_EQ(turns, (std::vector<std::string>{"A1@1", "B1", "B2", "B3"}));
    scriptUnregister(ModuleB());
    EXPECT_EQ(RegisteredScriptCount(), 0u);
}

TEST_F(ScriptFibers, RegisteringAgainReplacesTheModulesScript) {
    scriptRegister(ModuleA(), &LoopA);
    Frames(1);
    scriptRegister(ModuleA(), &LoopB);
    Frames(2);
    // The new function starts from its beginning on the next frame, and A2 never appears because
    // the old fiber is not resumed.
    EXPECT_EQ(turns, (std::vector<std::string>{"A1@1", "B1", "B2"}));
    EXPECT_EQ(RegisteredScriptCount(), 1u);
}

namespace {

void WaitsHundredMs() {
    for (;;) {
        turns.push_back(std::to_string(CurrentGameTime()));
        scriptWait(100);
    }
}

}  // namespace

TEST_F(ScriptFibers, WaitLastsTheGivenGameTime) {
    scriptRegister(ModuleA(), &WaitsHundredMs);
    // A wait counts from the time of the turn that asked for it. The turn at 0 is due at 100, so
    // 50 and 99 pass without one. The turn at 100 is due at 200 but first gets a frame at 230,
    // which makes the next one due at 330, not 300; 329 is still too early.
    for (std::uint64_t time : {0, 50, 99, 100, 150, 199, 230, 329, 330}) {
        SetFrameClock(CurrentFrame() + 1, time);
        RunScriptFrame();
    }
    EXPECT_EQ(turns, (std::vector<std::string>{"0", "100", "230", "330"}));
}

namespace {

void ReturnsAtOnce() { turns.push_back("ran"); }

// Unregistering does not cut the running turn short: "after" is still logged. Control leaves for
// good at scriptWait, so the last line must not be reached.
void UnregistersItself() {
    turns.push_back("before");
    scriptUnregister(ModuleA());
    turns.push_back("after");
    scriptWait(0);
    turns.push_back("resumed");
}

}  // namespace

TEST_F(ScriptFibers, ScriptThatReturnsIsDone) {
    scriptRegister(ModuleA(), &ReturnsAtOnce);
    Frames(3);
    EXPECT_EQ(turns, (std::vector<std::string>{"ran"}));
    EXPECT_EQ(RegisteredScriptCount(), 0u);
}

TEST_F(ScriptFibers, ScriptMayUnregisterItselfDuringItsTurn) {
    scriptRegister(ModuleA(), &UnregistersItself);
    Frames(3);
    EXPECT_EQ(turns, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(RegisteredScriptCount(), 0u);
}

TEST_F(ScriptFibers, WaitOutsideAFiberReturnsAtOnce) {
    // Nothing advances the clock here, so a call that waited for game time would never come back.
    scriptWait(0);
    scriptWait(1000);
    EXPECT_EQ(CurrentThreadRole(), ThreadRole::Other);
}

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
// Set by the test before the script runs, since a script function cannot be given an argument.
std::size_t recurseBytes = 0;

// Each level keeps a page of its own alive across the call below it.
int Recurse(std::size_t bytes) {
    // Volatile, and read again after the inner call returns, so that the compiler can neither drop
    // the array nor turn the recursion into a loop that uses no stack.
    volatile char page[4096];
    // Writing the whole page makes the stack memory really be touched. The mask keeps the fill
    // between 0 and 127, so the sum of the levels cannot be negative.
    std::memset(const_cast<char *>(page), static_cast<int>(bytes & 0x7F), sizeof page);
    // Stopping at one page or less also keeps the unsigned subtraction below from wrapping round.
    if (bytes <= sizeof page)
        return page[1];
    return Recurse(bytes - sizeof page) + page[100];
}

void RecursesDeep() {
    // Logs "1" once the recursion has come all the way back up, which is what the 40 MiB test
    // looks for.
    turns.push_back(std::to_string(Recurse(recurseBytes) >= 0));
    scriptWait(0);
}

}  // namespace

TEST_F(ScriptFibers, StackHoldsFortyMebibytes) {
    recurseBytes = 40 * kMiB;
    scriptRegister(ModuleA(), &RecursesDeep);
    Frames(1);
    EXPECT_EQ(turns, (std::vector<std::string>{"1"}));
}

TEST_F(ScriptFibers, OverflowHitsTheGuardPage) {
    // In this style the child process runs the test again from its start up to the death check, so
    // everything the script needs has to be set up before that check.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // One MiB more than the whole stack, so the recursion is bound to run off its end. Only the
    // child runs the frame; the parent just has the script dropped in TearDown.
    recurseBytes = kScriptStackSize + kMiB;
    scriptRegister(ModuleA(), &RecursesDeep);
    EXPECT_DEATH(Frames(1), "");
}
