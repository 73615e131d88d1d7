// Keyboard handler registration and delivery, and the two Windows calls.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "ScriptHookV.h"
#include "WindowsApi.h"
#include "tolvane/KeyState.h"
#include "tolvane/KeyboardDelivery.h"
#include "tolvane/ThreadRole.h"

using namespace tolvane::platform;

namespace {

// One handler call as it arrived, with a number telling which function took it. The defaulted
// comparison covers every field, so a whole sequence can be checked against a list.
struct Seen {
    int handler;
    DWORD key;
    WORD repeats;
    BYTE scan;
    BOOL extended, alt, wasDown, up;
    bool operator==(const Seen &) const = default;
};
// Handlers are plain functions without a context argument, so what they receive can reach a test
// only through a variable out here. SetUp empties it.
std::vector<Seen> seen;

void First(DWORD k, WORD r, BYTE s, BOOL e, BOOL a, BOOL w, BOOL u) { seen.push_back({1, k, r, s, e, a, w, u}); }
void Second(DWORD k, WORD r, BYTE s, BOOL e, BOOL a, BOOL w, BOOL u) { seen.push_back({2, k, r, s, e, a, w, u}); }

// Must be registered ahead of Second, so that the removal happens before the same delivery reaches
// Second.
void RemovesSecond(DWORD k, WORD r, BYTE s, BOOL e, BOOL a, BOOL w, BOOL u) {
    seen.push_back({3, k, r, s, e, a, w, u});
    keyboardHandlerUnregister(&Second);
}

// Unregisters the function that is still running. An unregister that also waited for its own
// caller's delivery would never return from here.
void RemovesItself(DWORD k, WORD r, BYTE s, BOOL e, BOOL a, BOOL w, BOOL u) {
    seen.push_back({4, k, r, s, e, a, w, u});
    keyboardHandlerUnregister(&RemovesItself);
}

class KeyboardHandlers : public testing::Test {
protected:
    void SetUp() override {
        seen.clear();
        // The registered handlers outlive a fixture object, so they are dropped before and after
        // each test.
        DropAllKeyboardHandlers();
    }
    void TearDown() override { DropAllKeyboardHandlers(); }
    // One flag sets both wasDownBefore and isUpNow: a press has neither, a release has both. The
    // fields not set here keep KeyEvent's defaults, which the tests expect to arrive as 1 repeat
    // and not extended.
    static KeyEvent Event(DWORD key, bool up) {
        KeyEvent event;
        event.virtualKey = key;
        event.scanCode = 0x1E;
        event.isWithAlt = true;
        event.wasDownBefore = up;
        event.isUpNow = up;
        return event;
    }
};

}  // namespace

TEST_F(KeyboardHandlers, EveryHandlerGetsEachEventOnceWithItsArguments) {
    keyboardHandlerRegister(&First);
    keyboardHandlerRegister(&Second);
    keyboardHandlerRegister(&First);  // already there
    DeliverKeyEvent(Event(0x41, false));
    DeliverKeyEvent(Event(0x41, true));
    // Two events times two handlers make four calls, in order of registration within each event.
    // Counting the repeated registration of First would add two more.
    EXPECT_EQ(seen, (std::vector<Seen>{{1, 0x41, 1, 0x1E, 0, 1, 0, 0},
                                       {2, 0x41, 1, 0x1E, 0, 1, 0, 0},
                                       {1, 0x41, 1, 0x1E, 0, 1, 1, 1},
                                       {2, 0x41, 1, 0x1E, 0, 1, 1, 1}}));
    // One call removes First although it was registered twice. The fifth entry then comes from
    // Second alone.
    keyboardHandlerUnregister(&First);
    DeliverKeyEvent(Event(0x42, false));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.back().handler, 2);
}

TEST_F(KeyboardHandlers, HandlerUnregisteredDuringADeliveryIsSkipped) {
    keyboardHandlerRegister(&RemovesSecond);
    keyboardHandlerRegister(&Second);
    DeliverKeyEvent(Event(0x41, false));
    // Second was registered when the delivery began, so the delivery has to check again before it
    // calls each handler.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].handler, 3);
}

TEST_F(KeyboardHandlers, HandlerMayUnregisterItself) {
    keyboardHandlerRegister(&RemovesItself);
    DeliverKeyEvent(Event(0x41, false));
    DeliverKeyEvent(Event(0x41, true));
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(RegisteredKeyboardHandlerCount(), 0u);
}

namespace {

std::promise<void> handlerEntered;
std::shared_future<void> handlerRelease;
std::atomic<bool> handlerFinished{false};

// Blocks until released, then registers and unregisters another handler,
// which needs the registration lock.
void Blocking(DWORD, WORD, BYTE, BOOL, BOOL, BOOL, BOOL) {
    // A promise can be fulfilled only once, and a second set_value throws. The test therefore puts
    // in a new promise first and delivers a single event.
    handlerEntered.set_value();
    handlerRelease.wait();
    keyboardHandlerRegister(&Second);
    keyboardHandlerUnregister(&Second);
    handlerFinished = true;
}

}  // namespace

TEST_F(KeyboardHandlers, UnregisterWaitsForTheCallInFlightWithoutHoldingItsLock) {
    handlerEntered = {};
    std::promise<void> release;
    handlerRelease = release.get_future().share();
    handlerFinished = false;
    keyboardHandlerRegister(&Blocking);

    std::thread keyboard([] { DeliverKeyEvent(KeyEvent{}); });
    // Makes sure the handler is running before the other thread unregisters it; otherwise there
    // might be no call to wait for.
    handlerEntered.get_future().wait();
    std::atomic<bool> finishedWhenUnregistered{false};
    std::thread unloader([&] {
        // Has to return only after Blocking has ended, so the flag read next is true. If it kept
        // the registration lock while waiting, Blocking could not register Second, and both
        // threads would hang.
        keyboardHandlerUnregister(&Blocking);
        finishedWhenUnregistered = handlerFinished.load();
    });
    // Gives a faulty unregister time to return early; a correct one waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release.set_value();
    unloader.join();
    keyboard.join();
    EXPECT_TRUE(finishedWhenUnregistered);
    EXPECT_EQ(RegisteredKeyboardHandlerCount(), 0u);
}

TEST(WindowsApi, GetAsyncKeyStateFollowsTheGamesKeyState) {
    // Key state is shared by the whole process, so keys left down elsewhere would spoil the first
    // check.
    ReleaseAllKeys();
    EXPECT_EQ(GetAsyncKeyState(0x11), 0);
    SetKeyDown(0x11, true);
    // Only the top bit is expected. As a short, 0x8000 is negative, hence the cast.
    EXPECT_EQ(GetAsyncKeyState(0x11), static_cast<short>(0x8000));
    EXPECT_EQ(GetAsyncKeyState(0x10), 0);
    SetKeyDown(0x11, false);
    EXPECT_EQ(GetAsyncKeyState(0x11), 0);
    // Codes outside the key table must be ignored on writing and read as up, without indexing past
    // its ends.
    SetKeyDown(300, true);
    EXPECT_EQ(GetAsyncKeyState(300), 0);
    EXPECT_EQ(GetAsyncKeyState(-1), 0);
}

TEST(WindowsApi, GetCurrentThreadIdIsTheKernelsThreadId) {
    EXPECT_EQ(GetCurrentThreadId(), static_cast<DWORD>(gettid()));
    DWORD other = 0;
    // The join comes before the value is read, so a plain variable is enough.
    std::thread([&] { other = GetCurrentThreadId(); }).join();
    EXPECT_NE(other, GetCurrentThreadId());
    EXPECT_NE(other, 0u);
}

TEST(ThreadRoles, KeyboardThreadIsKnownAsSuch) {
    ThreadRole there = ThreadRole::Other;
    std::thread([&] {
        // The role belongs to the thread that sets it: the new thread reads Keyboard while the
        // test's own thread stays Other.
        MarkKeyboardThread();
        there = CurrentThreadRole();
    }).join();
    EXPECT_EQ(there, ThreadRole::Keyboard);
    EXPECT_EQ(CurrentThreadRole(), ThreadRole::Other);
    EXPECT_STREQ(ThreadRoleName(ThreadRole::Script), "script");
    EXPECT_STREQ(ThreadRoleName(ThreadRole::Keyboard), "keyboard");
    EXPECT_STREQ(ThreadRoleName(ThreadRole::Other), "other");
}
