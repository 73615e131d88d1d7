/*
 * Joins the handler tables of all areas into one lookup by hash and moves the simulated world on
 * from frame to frame. The constructor fills the maps from Areas(), and nothing is added to them
 * afterwards. Answer then finds a call's handler and runs it on the same state that BeginFrame
 * advances.
 */
#include "World.h"

#include <cstdio>
#include <cstdlib>

#include "Catalogue.h"

namespace tolvane::game {

std::span<const std::span<const WorldNative>> World::Areas() {
    static const std::span<const WorldNative> areas[] = {
        EntityNatives(), PedNatives(),    VehicleNatives(), PropNatives(),  PlayerNatives(), ModelNatives(),
        ClockNatives(),  BlipNatives(),   CameraNatives(),  ProbeNatives(), QueryNatives(),  ControlNatives(),
        ExplosionNatives(),
    };
    return areas;
}

World::World() {
    for (std::span<const WorldNative> area : Areas()) {
        for (const WorldNative &native : area) {
            // A row outside the catalogue brings its own hash; the others are looked up by name.
            const std::uint64_t hash = native.outside != nullptr ? native.outside->hash : RequiredNativeHash(native.name);
            if (native.outside != nullptr)
                outside_.emplace(hash, native.outside);
            // emplace keeps the first entry and reports false for a second one, so a clash stops
            // the program instead of letting table order choose the handler.
            if (!handlers_.emplace(hash, native.handler).second) {
                std::fprintf(stderr, "tolvane-game: %s has two handlers in the world\n", native.name);
                std::abort();
            }
        }
    }
}

bool World::Answer(const platform::NativeCallView &call, std::uint64_t *result) {
    auto found = handlers_.find(call.hash);
    if (found == handlers_.end())
        return false;
    found->second(state_, WorldCall{call, result});
    return true;
}

}  // namespace tolvane::game

namespace tolvane::game {

void World::BeginFrame(std::uint32_t frame, std::uint64_t gameTimeMs) {
    state_.Advance(frame, gameTimeMs);
    // Step takes frameSeconds after Advance has run, and Move comes last so that it works on what
    // the input changed.
    input_.Step(state_, state_.frameSeconds);
    state_.Move();
}

const NativeRow *World::RowOutsideCatalogue(std::uint64_t hash) const {
    auto found = outside_.find(hash);
    return found == outside_.end() ? nullptr : found->second;
}

WorldPoint World::PlayerPosition() const {
    const Entity *ped = state_.Find(WorldState::kPlayerPed);
    const Vec3 at = state_.PositionOf(*ped);
    return WorldPoint{at.x, at.y, at.z};
}

}  // namespace tolvane::game
