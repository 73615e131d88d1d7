/*
 * Tells the calling thread's role by comparing its pthread id with two published ids, one set
 * around each fiber turn and one set when the keyboard thread is marked. Each id counts only while
 * the flag beside it is true.
 */
#include "tolvane/ThreadRole.h"

#include <pthread.h>

#include <atomic>

#include "ThreadRoleState.h"

namespace tolvane::platform {
namespace {

// pthread_self reads the thread pointer, so a role check costs a few loads.
std::atomic<bool> onFiber{false};
std::atomic<pthread_t> fiberThread{};
std::atomic<bool> haveKeyboardThread{false};
std::atomic<pthread_t> keyboardThread{};

}  // namespace

const char *ThreadRoleName(ThreadRole role) {
    switch (role) {
    case ThreadRole::Script: return "script";
    case ThreadRole::Keyboard: return "keyboard";
    case ThreadRole::Other: break;
    }
    return "other";
}

ThreadRole CurrentThreadRole() {
    pthread_t self = pthread_self();
    // Tested first, so a thread that matches both ids is Script during a fiber's turn. The acquire
    // load pairs with the release store in EnterScriptFiber, so the relaxed load sees the id
    // stored before the flag.
    if (onFiber.load(std::memory_order_acquire) &&
        pthread_equal(self, fiberThread.load(std::memory_order_relaxed)))
        return ThreadRole::Script;
    if (haveKeyboardThread.load(std::memory_order_acquire) &&
        pthread_equal(self, keyboardThread.load(std::memory_order_relaxed)))
        return ThreadRole::Keyboard;
    return ThreadRole::Other;
}

void MarkKeyboardThread() {
    keyboardThread.store(pthread_self(), std::memory_order_relaxed);
    haveKeyboardThread.store(true, std::memory_order_release);
}

void EnterScriptFiber() {
    fiberThread.store(pthread_self(), std::memory_order_relaxed);
    onFiber.store(true, std::memory_order_release);
}

// The id stays behind but is ignored while the flag is false.
void LeaveScriptFiber() { onFiber.store(false, std::memory_order_release); }

}  // namespace tolvane::platform
