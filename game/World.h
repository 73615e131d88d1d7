// The small world behind the natives that the game answers itself: one
// player with a ped, entities with positions and headings, vehicles made on
// request and a terrain.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "Catalogue.h"
#include "CallArgs.h"
#include "picture/DrawRecords.h"
#include "tolvane/NativeGateway.h"

namespace tolvane::game {

class World {
public:
    World();

    // Fills the result (zeroed on entry) of a catalogued native; natives that
    // the world does not model keep the zeros.
    void Answer(const platform::NativeCallView &call, std::uint64_t *result);

    static float GroundHeight(float x, float y);
    WorldPoint PlayerPosition() const;

    static constexpr std::int32_t kPlayer = 0;
    static constexpr std::int32_t kPlayerPed = 1;

private:
    using Args = CallArgs;
    struct Entity {
        std::uint32_t model = 0;
        float x = 0, y = 0, z = 0, heading = 0;
    };
    using Handler = void (World::*)(const Args &, std::uint64_t *);

    Entity *Find(std::int32_t handle);

    void PlayerId(const Args &, std::uint64_t *);
    void PlayerPedId(const Args &, std::uint64_t *);
    void GetPlayerPed(const Args &, std::uint64_t *);
    void GetPlayerName(const Args &, std::uint64_t *);
    void GetPlayerRgbColour(const Args &, std::uint64_t *);
    void DoesEntityExist(const Args &, std::uint64_t *);
    void GetEntityCoords(const Args &, std::uint64_t *);
    void SetEntityCoords(const Args &, std::uint64_t *);
    void GetEntityHeading(const Args &, std::uint64_t *);
    void SetEntityHeading(const Args &, std::uint64_t *);
    void GetEntityModel(const Args &, std::uint64_t *);
    void DeleteEntity(const Args &, std::uint64_t *);
    void CreateVehicle(const Args &, std::uint64_t *);
    void ModelIsAvailable(const Args &, std::uint64_t *);
    void GetModelDimensions(const Args &, std::uint64_t *);
    void GetGroundZ(const Args &, std::uint64_t *);
    void GetHashKey(const Args &, std::uint64_t *);
    void GetGameTimer(const Args &, std::uint64_t *);
    void GetFrameCount(const Args &, std::uint64_t *);

    std::unordered_map<std::uint64_t, Handler> handlers_;
    std::unordered_map<std::int32_t, Entity> entities_;
    std::int32_t nextHandle_ = kPlayerPed + 1;
};

}  // namespace tolvane::game
