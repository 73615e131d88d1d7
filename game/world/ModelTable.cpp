/*
 * Turns a hand-written list of models into records with hashes and answers lookups by hash. The
 * rows are constants; on first use Models() copies them into one static array and adds to each the
 * Joaat hash of its name. FindModel builds its map from that array, also on first use, and the map
 * holds pointers into it. The array must therefore never move or be rebuilt, and callers may keep
 * the pointers they get. Nothing changes after the two first calls, and a new model needs just a
 * new row.
 */
#include "ModelTable.h"

#include <array>
#include <unordered_map>

#include "Joaat.h"

namespace tolvane::game {
namespace {

using enum ModelKind;

// Sizes by body: a car, a bike, a person and so on.
constexpr Vec3 kCarMin{-1.0f, -2.3f, -0.6f}, kCarMax{1.0f, 2.3f, 0.9f};
constexpr Vec3 kVanMin{-1.2f, -3.2f, -0.8f}, kVanMax{1.2f, 3.2f, 1.8f};
constexpr Vec3 kBusMin{-1.5f, -6.0f, -1.0f}, kBusMax{1.5f, 6.0f, 2.4f};
constexpr Vec3 kBikeMin{-0.4f, -1.1f, -0.6f}, kBikeMax{0.4f, 1.1f, 0.8f};
constexpr Vec3 kHeliMin{-1.5f, -6.5f, -1.2f}, kHeliMax{1.5f, 6.5f, 2.4f};
constexpr Vec3 kPlaneMin{-7.0f, -8.5f, -1.5f}, kPlaneMax{7.0f, 8.5f, 3.0f};
constexpr Vec3 kBoatMin{-1.3f, -3.2f, -1.0f}, kBoatMax{1.3f, 3.2f, 1.2f};
constexpr Vec3 kTrainMin{-1.6f, -9.0f, -1.5f}, kTrainMax{1.6f, 9.0f, 3.2f};
// A ped's origin is in the body, not at the feet: the box goes 1.0 down and 0.9 up, so the ped is
// 1.9 tall.
constexpr Vec3 kPedMin{-0.3f, -0.3f, -1.0f}, kPedMax{0.3f, 0.3f, 0.9f};
constexpr Vec3 kDogMin{-0.2f, -0.5f, -0.5f}, kDogMax{0.2f, 0.5f, 0.3f};
// From here on the boxes begin at z 0, so the origin of a prop lies at its base, unlike that of
// the vehicles and peds above.
constexpr Vec3 kSmallMin{-0.25f, -0.25f, 0.0f}, kSmallMax{0.25f, 0.25f, 0.7f};
constexpr Vec3 kCrateMin{-0.6f, -0.6f, 0.0f}, kCrateMax{0.6f, 0.6f, 1.0f};
constexpr Vec3 kLongMin{-1.2f, -0.3f, 0.0f}, kLongMax{1.2f, 0.3f, 1.0f};
constexpr Vec3 kRampMin{-1.5f, -2.5f, 0.0f}, kRampMax{1.5f, 2.5f, 1.2f};

// A model as it is typed in the list, without its hash. Models() computes the hash from the name,
// so the two cannot disagree.
struct Row {
    const char *name;
    ModelKind kind;
    std::int32_t vehicleClass, seats;
    const char *displayName;
    Vec3 minimum, maximum;
};

// Vehicle classes: 0 compacts, 1 sedans, 2 SUVs, 4 muscle, 6 sports, 7 super,
// 8 motorcycles, 9 off-road, 13 cycles, 14 boats, 15 helicopters, 16 planes,
// 17 service, 18 emergency, 19 military, 20 commercial, 21 trains.
constexpr Row kRows[] = {
    {"adder", Car, 7, 2, "ADDER", kCarMin, kCarMax},
    {"zentorno", Car, 7, 2, "ZENTORNO", kCarMin, kCarMax},
    {"t20", Car, 7, 2, "T20", kCarMin, kCarMax},
    {"infernus", Car, 7, 2, "INFERNUS", kCarMin, kCarMax},
    {"entityxf", Car, 7, 2, "ENTITYXF", kCarMin, kCarMax},
    {"banshee", Car, 6, 2, "BANSHEE", kCarMin, kCarMax},
    {"comet2", Car, 6, 2, "COMET2", kCarMin, kCarMax},
    {"sultan", Car, 6, 4, "SULTAN", kCarMin, kCarMax},
    {"kuruma", Car, 6, 4, "KURUMA", kCarMin, kCarMax},
    {"blista", Car, 0, 2, "BLISTA", kCarMin, kCarMax},
    {"asea", Car, 1, 4, "ASEA", kCarMin, kCarMax},
    {"baller", Car, 2, 4, "BALLER", kCarMin, kCarMax},
    {"dominator", Car, 4, 2, "DOMINATOR", kCarMin, kCarMax},
    {"police", Car, 18, 4, "POLICE", kCarMin, kCarMax},
    {"police2", Car, 18, 4, "POLICE2", kCarMin, kCarMax},
    {"ambulance", Car, 18, 4, "AMBULAN", kVanMin, kVanMax},
    {"firetruk", Car, 18, 4, "FIRETRUK", kBusMin, kBusMax},
    {"taxi", Car, 17, 4, "TAXI", kCarMin, kCarMax},
    {"bus", Car, 17, 16, "BUS", kBusMin, kBusMax},
    {"mule", Car, 20, 2, "MULE", kVanMin, kVanMax},
    {"rhino", Car, 19, 1, "RHINO", kVanMin, kVanMax},
    {"bati", Bike, 8, 2, "BATI", kBikeMin, kBikeMax},
    {"sanchez", Bike, 8, 2, "SANCHEZ", kBikeMin, kBikeMax},
    {"faggio", Bike, 8, 2, "FAGGIO", kBikeMin, kBikeMax},
    {"bmx", Bicycle, 13, 1, "BMX", kBikeMin, kBikeMax},
    {"blazer", Quadbike, 9, 1, "BLAZER", kBikeMin, kBikeMax},
    {"buzzard", Heli, 15, 4, "BUZZARD", kHeliMin, kHeliMax},
    {"frogger", Heli, 15, 4, "FROGGER", kHeliMin, kHeliMax},
    {"lazer", Plane, 16, 1, "LAZER", kPlaneMin, kPlaneMax},
    {"duster", Plane, 16, 2, "DUSTER", kPlaneMin, kPlaneMax},
    {"dinghy", Boat, 14, 4, "DINGHY", kBoatMin, kBoatMax},
    {"seashark", Boat, 14, 2, "SEASHARK", kBoatMin, kBoatMax},
    {"freight", Train, 21, 1, "FREIGHT", kTrainMin, kTrainMax},

    {"player_zero", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"player_one", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"player_two", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"mp_m_freemode_01", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"mp_f_freemode_01", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"a_m_y_business_01", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"a_f_y_tourist_01", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"a_m_m_skater_01", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"s_m_y_cop_01", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"s_m_y_swat_01", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"s_m_m_bouncer_01", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"s_m_y_blackops_01", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"s_m_m_security_01", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"g_m_y_lost_01", Ped, -1, 0, nullptr, kPedMin, kPedMax},
    {"a_c_chop", Animal, -1, 0, nullptr, kDogMin, kDogMax},
    {"a_c_husky", Animal, -1, 0, nullptr, kDogMin, kDogMax},

    {"prop_roadcone02a", Prop, -1, 0, nullptr, kSmallMin, kSmallMax},
    {"prop_barrier_work05", Prop, -1, 0, nullptr, kLongMin, kLongMax},
    {"prop_bench_01a", Prop, -1, 0, nullptr, kLongMin, kLongMax},
    {"prop_mp_ramp_03", Prop, -1, 0, nullptr, kRampMin, kRampMax},
    {"prop_box_wood02a", Prop, -1, 0, nullptr, kCrateMin, kCrateMax},
    {"prop_dumpster_01a", Prop, -1, 0, nullptr, kCrateMin, kCrateMax},
    {"prop_beach_fire", Prop, -1, 0, nullptr, kCrateMin, kCrateMax},
    {"prop_cs_burger_01", Prop, -1, 0, nullptr, kSmallMin, kSmallMax},
    {"prop_tool_box_04", Prop, -1, 0, nullptr, kSmallMin, kSmallMax},
};

// Builds the full records once, on the first call, and hands out the same array afterwards. C++
// makes the initialisation of a local static happen once even when several threads call it.
const std::array<ModelInfo, std::size(kRows)> &Models() {
    static const auto models = [] {
        std::array<ModelInfo, std::size(kRows)> out{};
        for (std::size_t i = 0; i < std::size(kRows); ++i) {
            const Row &r = kRows[i];
            // The values are matched by position, so their order must follow the fields of
            // ModelInfo. Two neighbouring fields of the same type, such as minimum and maximum,
            // could be swapped without a compile error.
            out[i] = ModelInfo{r.name, r.kind, r.vehicleClass, r.seats, r.displayName, r.minimum, r.maximum,
                               Joaat(r.name)};
        }
        return out;
    }();
    return models;
}

}  // namespace

std::span<const ModelInfo> AllModels() { return Models(); }

// Looks a model up by the hash of its name and gives null for a hash that is not in the table, so
// callers test the pointer before they use it.
const ModelInfo *FindModel(std::uint32_t hash) {
    static const auto index = [] {
        std::unordered_map<std::uint32_t, const ModelInfo *> map;
        // The loop variable must be a reference: a copy would leave the map with pointers to a
        // dead local. Should two names share a hash, emplace keeps the earlier row.
        for (const ModelInfo &model : Models())
            map.emplace(model.hash, &model);
        return map;
    }();
    auto found = index.find(hash);
    return found == index.end() ? nullptr : found->second;
}

// The name is picked by the enumerator's number, so this list must keep the order of ModelKind.
// Ped, for example, is number 8 and gives "ped".
const char *ModelKindName(ModelKind kind) {
    static constexpr const char *kNames[] = {"car",   "bike", "bicycle", "quadbike", "heli", "plane",
                                             "boat",  "train", "ped",    "animal",   "prop"};
    // The index is not checked; kind must be one of the enumerators.
    return kNames[static_cast<std::size_t>(kind)];
}

}  // namespace tolvane::game
