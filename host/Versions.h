// The version texts that the script loop logs at each start.
#pragma once

inline constexpr char PluginVersion[] = "0.9.8";

// The name of a getGameVersion result; "Unknown" for a value without one.
const char *GameVersionName(int version);
