// Nearby and closest: the entities around a point or a ped, nearest first.
#include <algorithm>
#include <vector>

#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

// The handles of that kind within the radius of the point, nearest first.
template <typename Accept>
std::vector<std::int32_t> Around(const W &w, Vec3 point, float radius, EntityKind kind, Accept accept) {
    std::vector<std::pair<float, std::int32_t>> found;
    for (const auto &[handle, entity] : w.entities) {
        if (entity.kind != kind || !accept(entity))
            continue;
        const float distance = Distance(w.PositionOf(entity), point);
        if (distance <= radius)
            found.emplace_back(distance, handle);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::int32_t> handles;
    handles.reserve(found.size());
    for (const auto &[distance, handle] : found)
        handles.push_back(handle);
    return handles;
}

// The script's array: 64-bit cells, the capacity in the low half of cell 0,
// the handles in the cells after it. Returns how many were written.
std::int32_t FillCells(C &c, std::uint32_t argument, const std::vector<std::int32_t> &handles) {
    std::uint64_t *cells = c.Pointer<std::uint64_t>(argument);
    if (cells == nullptr)
        return 0;
    const std::int32_t capacity = std::max(0, SlotInt(cells[0]));
    const std::int32_t count = std::min(capacity, static_cast<std::int32_t>(handles.size()));
    for (std::int32_t i = 0; i < count; ++i)
        cells[1 + i] = IntSlot(handles[static_cast<std::size_t>(i)]);
    return count;
}

void NearbyVehicles(W &w, C &c) {
    const Entity *ped = w.Find(c.Int(0), EntityKind::Ped);
    if (ped == nullptr)
        return;
    const auto handles =
        Around(w, w.PositionOf(*ped), W::kNearbyRadius, EntityKind::Vehicle, [](const Entity &) { return true; });
    c.ReturnInt(FillCells(c, 1, handles));
}

void NearbyPeds(W &w, C &c) {
    const Entity *ped = w.Find(c.Int(0), EntityKind::Ped);
    if (ped == nullptr)
        return;
    const std::int32_t self = ped->handle;
    const auto handles = Around(w, w.PositionOf(*ped), W::kNearbyRadius, EntityKind::Ped,
                                [self](const Entity &other) { return other.handle != self; });
    c.ReturnInt(FillCells(c, 1, handles));
}

// GET_CLOSEST_VEHICLE(x, y, z, radius, model, flags): model 0 is any; the
// flags are not modelled.
void ClosestVehicle(W &w, C &c) {
    const std::uint32_t model = c.Unsigned(4);
    const auto handles = Around(w, c.Vector(0), c.Float(3), EntityKind::Vehicle,
                                [model](const Entity &e) { return model == 0 || e.model->hash == model; });
    if (!handles.empty())
        c.ReturnInt(handles.front());
}

// GET_CLOSEST_PED(x, y, z, radius, p4, p5, Ped *out, p7, p8, pedType): not
// the player's ped.
void ClosestPed(W &w, C &c) {
    const auto handles = Around(w, c.Vector(0), c.Float(3), EntityKind::Ped,
                                [](const Entity &e) { return e.handle != W::kPlayerPed; });
    if (handles.empty())
        return;
    Put(c.Pointer<std::int32_t>(6), handles.front());
    c.ReturnBool(true);
}

// GET_CLOSEST_OBJECT_OF_TYPE(x, y, z, radius, model, missionOnly)
void ClosestProp(W &w, C &c) {
    const std::uint32_t model = c.Unsigned(4);
    const auto handles = Around(w, c.Vector(0), c.Float(3), EntityKind::Prop,
                                [model](const Entity &e) { return e.model->hash == model; });
    if (!handles.empty())
        c.ReturnInt(handles.front());
}

template <EntityKind Kind>
void AnyNear(W &w, C &c) {
    c.ReturnBool(!Around(w, c.Vector(0), c.Float(3), Kind, [](const Entity &) { return true; }).empty());
}

constexpr WorldNative kNatives[] = {
    {"GET_PED_NEARBY_VEHICLES", &NearbyVehicles},
    {"GET_PED_NEARBY_PEDS", &NearbyPeds},
    {"GET_CLOSEST_VEHICLE", &ClosestVehicle},
    {"GET_CLOSEST_PED", &ClosestPed},
    {"GET_CLOSEST_OBJECT_OF_TYPE", &ClosestProp},
    {"IS_ANY_VEHICLE_NEAR_POINT", &AnyNear<EntityKind::Vehicle>},
    {"IS_ANY_PED_NEAR_POINT", &AnyNear<EntityKind::Ped>},
    {"IS_ANY_OBJECT_NEAR_POINT", &AnyNear<EntityKind::Prop>},
};

}  // namespace

std::span<const WorldNative> QueryNatives() { return kNatives; }

}  // namespace tolvane::game
