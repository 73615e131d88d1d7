// The models that the simulated game knows: vehicles, peds and props with
// their kind, vehicle class, seats, display name and size. A hash outside
// this table is not a model of the game.
#pragma once

#include <cstdint>
#include <span>

#include "Vec3.h"

namespace tolvane::game {

enum class ModelKind : std::uint8_t { Car, Bike, Bicycle, Quadbike, Heli, Plane, Boat, Train, Ped, Animal, Prop };

struct ModelInfo {
    const char *name;
    ModelKind kind;
    std::int32_t vehicleClass;  // the game's class number; -1 for peds and props
    std::int32_t seats;         // driver included; 0 for peds and props
    const char *displayName;
    Vec3 minimum, maximum;      // the bounding box about the entity's origin
    std::uint32_t hash;
};

std::span<const ModelInfo> AllModels();
const ModelInfo *FindModel(std::uint32_t hash);

inline bool IsVehicleKind(ModelKind kind) { return kind <= ModelKind::Train; }
inline bool IsPedKind(ModelKind kind) { return kind == ModelKind::Ped || kind == ModelKind::Animal; }

const char *ModelKindName(ModelKind kind);

}  // namespace tolvane::game
