// Which of the game's execution contexts a caller runs in.
#pragma once

#include <cstdint>

namespace tolvane::platform {

enum class ThreadRole : std::uint8_t { Other = 0, Script = 1, Keyboard = 2 };

// "script", "keyboard" or "other".
const char *ThreadRoleName(ThreadRole role);

// Script while the calling thread runs a script fiber, Keyboard on the thread
// that called MarkKeyboardThread, Other everywhere else. Cheap: no system call.
ThreadRole CurrentThreadRole();

// Called once by the game's keyboard thread, before it delivers anything.
void MarkKeyboardThread();

}  // namespace tolvane::platform
