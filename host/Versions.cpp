/*
 * Looks up a version number's text in a fixed table.
 */
#include "host/Versions.h"

#include <array>

namespace {

// Order follows eGameVersion from 0, so VER_UNK (-1) and VER_SIZE (4) fall outside.
constexpr std::array<const char *, 4> GameVersionNames = {
    "1.0.335.2_STEAM",
    "1.0.335.2_NOSTEAM",
    "1.0.350.1_STEAM",
    "1.0.350.2_NOSTEAM",
};

}  // namespace

const char *GameVersionName(int version) {
    if (version < 0 || static_cast<unsigned>(version) >= GameVersionNames.size())
        return "Unknown";
    return GameVersionNames[static_cast<unsigned>(version)];
}
