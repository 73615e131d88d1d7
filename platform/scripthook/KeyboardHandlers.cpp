// keyboardHandlerRegister and keyboardHandlerUnregister, and the game's
// delivery of one event to every handler.
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "ScriptHookV.h"
#include "tolvane/KeyboardDelivery.h"

namespace tolvane::platform {
namespace {

std::mutex handlersMutex;
std::condition_variable deliveryDone;
std::vector<KeyboardHandler> handlers;
// Handlers being called right now, with the thread that calls each.
std::vector<std::pair<std::thread::id, KeyboardHandler>> inFlight;

bool RegisteredLocked(KeyboardHandler handler) {
    return std::find(handlers.begin(), handlers.end(), handler) != handlers.end();
}

bool InFlightElsewhereLocked(KeyboardHandler handler) {
    auto self = std::this_thread::get_id();
    return std::any_of(inFlight.begin(), inFlight.end(),
                       [&](const auto &entry) { return entry.second == handler && entry.first != self; });
}

}  // namespace

void DeliverKeyEvent(const KeyEvent &event) {
    std::unique_lock lock(handlersMutex);
    const std::vector<KeyboardHandler> snapshot = handlers;
    const auto self = std::this_thread::get_id();
    for (KeyboardHandler handler : snapshot) {
        if (!RegisteredLocked(handler))
            continue;
        inFlight.emplace_back(self, handler);
        // The handler runs without the lock: it may take locks of its own that
        // a thread waiting in keyboardHandlerUnregister holds.
        lock.unlock();
        handler(event.virtualKey, event.repeats, event.scanCode, event.isExtended, event.isWithAlt,
                event.wasDownBefore, event.isUpNow);
        lock.lock();
        inFlight.erase(std::find(inFlight.begin(), inFlight.end(), std::pair{self, handler}));
        deliveryDone.notify_all();
    }
}

std::size_t RegisteredKeyboardHandlerCount() {
    std::lock_guard lock(handlersMutex);
    return handlers.size();
}

void DropAllKeyboardHandlers() {
    std::lock_guard lock(handlersMutex);
    handlers.clear();
}

}  // namespace tolvane::platform

using namespace tolvane::platform;

void keyboardHandlerRegister(KeyboardHandler handler) {
    if (handler == nullptr)
        return;
    std::lock_guard lock(handlersMutex);
    if (!RegisteredLocked(handler))
        handlers.push_back(handler);
}

void keyboardHandlerUnregister(KeyboardHandler handler) {
    std::unique_lock lock(handlersMutex);
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
    // Once this returns the handler's code may be unloaded, so wait for a call
    // that another thread is making. A handler unregistering itself from its
    // own call does not wait for itself.
    deliveryDone.wait(lock, [&] { return !InFlightElsewhereLocked(handler); });
}
