// The game's side of the script fibers: it runs one turn of every registered
// script per frame, on its main thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvane::platform {

// Frame number (first frame 1, 0 before the first) and game time in
// milliseconds; scriptWait(ms) wakes a script by game time.
void SetFrameClock(std::uint32_t frame, std::uint64_t gameTimeMs);
std::uint32_t CurrentFrame();
std::uint64_t CurrentGameTime();

// Resumes each registered script whose wait is over until it calls
// scriptWait or returns. Must be called from one thread, never from a fiber.
void RunScriptFrame();

// Registered scripts that have not finished; after unloading a plug-in the
// game reports any that it left behind and then drops them.
std::size_t RegisteredScriptCount();
void DropAllScripts();

// Stack size of each fiber made from now on. The real hook decides it, so the
// game can choose it; the default is large.
inline constexpr std::size_t kScriptStackSize = std::size_t{64} << 20;
void SetScriptStackSize(std::size_t bytes);
std::size_t ScriptStackSize();

// How many times a script fiber has yielded through scriptWait.
std::uint64_t ScriptWaitCount();

}  // namespace tolvane::platform
