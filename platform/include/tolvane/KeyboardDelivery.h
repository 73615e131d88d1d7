// The game's side of keyboard events: its keyboard thread hands each event to
// every registered handler.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvane::platform {

struct KeyEvent {
    std::uint32_t virtualKey = 0;
    std::uint16_t repeats = 1;
    std::uint8_t scanCode = 0;
    bool isExtended = false;
    bool isWithAlt = false;
    bool wasDownBefore = false;
    bool isUpNow = false;
};

// Calls the handlers registered at this moment, one after the other, on the
// calling thread. A handler unregistered meanwhile is skipped.
void DeliverKeyEvent(const KeyEvent &event);

std::size_t RegisteredKeyboardHandlerCount();
void DropAllKeyboardHandlers();

}  // namespace tolvane::platform
