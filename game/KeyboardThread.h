// The game's keyboard thread: it delivers the key script's events of each
// frame while the game waits, and, for a key storm, letter events at random
// moments in between.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>

#include "KeyScript.h"

namespace tolvane::game {

class KeyboardThread {
public:
    // The storm ends early once `interrupted` is set (by a stop signal).
    KeyboardThread(std::uint64_t stormEvents, const std::atomic<bool> &interrupted);
    ~KeyboardThread();
    KeyboardThread(const KeyboardThread &) = delete;
    KeyboardThread &operator=(const KeyboardThread &) = delete;

    void Start();
    // Returns once every event was handled on the keyboard thread.
    void Deliver(std::span<const ScriptedKey> events);
    // Ends the thread. finishStorm sends the storm's remaining events first.
    void Stop(bool finishStorm);

private:
    void Run();
    void SendStormEvent(std::uint32_t random);

    std::uint64_t stormLeft_;
    const std::atomic<bool> &interrupted_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable delivered_;
    std::span<const ScriptedKey> batch_;
    bool batchPending_ = false;
    bool stopping_ = false;
    bool finishStorm_ = true;
    std::thread thread_;
};

// Sets the live key state, then hands the event to the registered handlers.
void SendKeyEvent(std::uint32_t virtualKey, bool down, bool alt);

}  // namespace tolvane::game
