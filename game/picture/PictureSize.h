// The frame that the screen natives' coordinates (0..1) stand for.
#pragma once

namespace tolvane::game {

inline constexpr int kFrameWidth = 1920;
inline constexpr int kFrameHeight = 1080;

}  // namespace tolvane::game
