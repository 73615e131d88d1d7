// The whole world as one JSON object, for gamesim to read back.
#pragma once

#include <string>

#include "UnmodelledNatives.h"
#include "WorldState.h"

namespace tolvane::game {

std::string WorldSnapshotJson(const WorldState &world, const UnmodelledNatives *unmodelled);

}  // namespace tolvane::game
