// The simulated world behind the natives that the game answers itself. Each
// area of natives (world/*Natives.cpp) gives a table of handlers; World
// dispatches a call by its hash to the handler of its area.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "PlayerInput.h"
#include "WorldCall.h"
#include "WorldState.h"
#include "picture/DrawRecords.h"
#include "tolvane/NativeGateway.h"

namespace tolvane::game {

class World {
public:
    World();

    // Fills the result (zeroed on entry) and returns true when the world
    // models the native; otherwise leaves the zeros and returns false.
    bool Answer(const platform::NativeCallView &call, std::uint64_t *result);
    bool Models(std::uint64_t hash) const { return handlers_.contains(hash); }
    // The row of a native that the world models although the catalogue lacks it.
    const NativeRow *RowOutsideCatalogue(std::uint64_t hash) const;

    // Before each frame's scripts.
    void BeginFrame(std::uint32_t frame, std::uint64_t gameTimeMs);

    // Where the fixed camera of the pictures looks.
    WorldPoint PlayerPosition() const;

    WorldState &State() { return state_; }
    const WorldState &State() const { return state_; }

    // Every area's table, for the tests that check them against the catalogue.
    static std::span<const std::span<const WorldNative>> Areas();

private:
    std::unordered_map<std::uint64_t, NativeHandler> handlers_;
    std::unordered_map<std::uint64_t, const NativeRow *> outside_;
    WorldState state_;
    PlayerInput input_;
};

}  // namespace tolvane::game
