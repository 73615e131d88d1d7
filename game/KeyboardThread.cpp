#include "KeyboardThread.h"

#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <random>

#include "KeyNames.h"
#include "tolvane/KeyState.h"
#include "tolvane/KeyboardDelivery.h"
#include "tolvane/ThreadRole.h"

namespace tolvane::game {

void SendKeyEvent(std::uint32_t virtualKey, bool down, bool alt) {
    platform::KeyEvent event;
    event.virtualKey = virtualKey;
    event.repeats = 1;
    event.scanCode = ScanCodeOf(virtualKey);
    event.isExtended = false;
    event.isWithAlt = alt;
    event.wasDownBefore = platform::IsKeyDown(static_cast<int>(virtualKey));
    event.isUpNow = !down;
    // A handler that asks GetAsyncKeyState sees the state this event made.
    platform::SetKeyDown(static_cast<int>(virtualKey), down);
    platform::DeliverKeyEvent(event);
}

KeyboardThread::KeyboardThread(std::uint64_t stormEvents, const std::atomic<bool> &interrupted)
    : stormLeft_(stormEvents), interrupted_(interrupted) {}

KeyboardThread::~KeyboardThread() { Stop(false); }

void KeyboardThread::Start() {
    // Signals go to the main thread, whose loop watches for them.
    sigset_t blocked, previous;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    thread_ = std::thread(&KeyboardThread::Run, this);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void KeyboardThread::Deliver(std::span<const ScriptedKey> events) {
    if (events.empty() || !thread_.joinable())
        return;
    std::unique_lock lock(mutex_);
    batch_ = events;
    batchPending_ = true;
    wake_.notify_all();
    delivered_.wait(lock, [&] { return !batchPending_; });
}

void KeyboardThread::Stop(bool finishStorm) {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        finishStorm_ = finishStorm;
        wake_.notify_all();
    }
    thread_.join();
}

void KeyboardThread::Run() {
    platform::MarkKeyboardThread();
    std::mt19937 random{std::random_device{}()};
    std::unique_lock lock(mutex_);
    while (true) {
        if (batchPending_) {
            auto batch = batch_;
            lock.unlock();
            for (const ScriptedKey &key : batch)
                SendKeyEvent(key.virtualKey, key.down, key.alt);
            lock.lock();
            batchPending_ = false;
            delivered_.notify_all();
            continue;
        }
        const bool storming = stormLeft_ > 0 && !interrupted_.load() && (!stopping_ || finishStorm_);
        if (stopping_ && !storming)
            break;
        if (!storming) {
            wake_.wait(lock);
            continue;
        }
        // Half the storm's events follow each other at once, the rest after a
        // pause of up to 0.1 ms, so they land anywhere in a frame.
        const std::uint32_t draw = random();
        lock.unlock();
        if (draw & 1)
            std::this_thread::sleep_for(std::chrono::microseconds((draw >> 1) % 100));
        SendStormEvent(draw >> 8);
        lock.lock();
        --stormLeft_;
    }
}

// A letter goes down when it is up and up when it is down, so the live state
// stays consistent with the events.
void KeyboardThread::SendStormEvent(std::uint32_t random) {
    const std::uint32_t letter = 'A' + random % 26;
    SendKeyEvent(letter, !platform::IsKeyDown(static_cast<int>(letter)), false);
}

}  // namespace tolvane::game
