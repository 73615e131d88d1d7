// The control request that the keyboard hook leaves for the script loop.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr std::int32_t kNoAction = 0;
inline constexpr std::int32_t kStopAction = 1;
inline constexpr std::int32_t kRestartAction = 2;

// Written by the keyboard hook on the keyboard thread, read and reset by the
// script loop on the script fiber.
extern std::atomic<std::int32_t> PendingAction;
