// Peds: creation, seats in vehicles, armour, weapons, groups and following.
#include <algorithm>
#include <iterator>

#include "Joaat.h"
#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

// The weapons that the simulator knows, by their names' hashes.
constexpr const char *kWeapons[] = {
    "WEAPON_UNARMED",     "WEAPON_KNIFE",          "WEAPON_NIGHTSTICK",     "WEAPON_HAMMER",
    "WEAPON_BAT",         "WEAPON_CROWBAR",        "WEAPON_GOLFCLUB",       "WEAPON_PISTOL",
    "WEAPON_COMBATPISTOL", "WEAPON_APPISTOL",      "WEAPON_PISTOL50",       "WEAPON_STUNGUN",
    "WEAPON_MICROSMG",    "WEAPON_SMG",            "WEAPON_ASSAULTSMG",     "WEAPON_ASSAULTRIFLE",
    "WEAPON_CARBINERIFLE", "WEAPON_ADVANCEDRIFLE", "WEAPON_MG",             "WEAPON_COMBATMG",
    "WEAPON_PUMPSHOTGUN", "WEAPON_SAWNOFFSHOTGUN", "WEAPON_ASSAULTSHOTGUN", "WEAPON_BULLPUPSHOTGUN",
    "WEAPON_SNIPERRIFLE", "WEAPON_HEAVYSNIPER",    "WEAPON_GRENADELAUNCHER", "WEAPON_RPG",
    "WEAPON_MINIGUN",     "WEAPON_GRENADE",        "WEAPON_STICKYBOMB",     "WEAPON_SMOKEGRENADE",
    "WEAPON_MOLOTOV",     "WEAPON_FIREEXTINGUISHER", "WEAPON_PETROLCAN",    "WEAPON_FLARE",
};

// Hashes the names one after another until one matches, so a hash that is not a weapon costs a
// pass over the whole list. WEAPON_UNARMED is in the list and counts as valid.
bool IsWeapon(std::uint32_t hash) {
    return std::any_of(std::begin(kWeapons), std::end(kWeapons),
                       [hash](const char *name) { return Joaat(name) == hash; });
}

// Reads argument i as a handle and looks for a ped with it. The natives below take null to mean
// that there is no such ped, and then change nothing.
Entity *Ped(W &w, C &c, std::uint32_t i = 0) { return w.Find(c.Int(i), EntityKind::Ped); }
Entity *Vehicle(W &w, C &c, std::uint32_t i) { return w.Find(c.Int(i), EntityKind::Vehicle); }

// A model can make a ped when it is in the table, is a person or an animal, and has been loaded.
// The null test must stay first, since the kind is read through the pointer.
const ModelInfo *LoadedPedModel(W &w, std::uint32_t hash) {
    const ModelInfo *model = FindModel(hash);
    return model != nullptr && IsPedKind(model->kind) && w.ModelLoaded(hash) ? model : nullptr;
}

// CREATE_PED(pedType, model, x, y, z, heading, network, scriptHost)
void CreatePed(W &w, C &c) {
    // Without a usable model nothing is spawned and no result is written.
    if (const ModelInfo *model = LoadedPedModel(w, c.Unsigned(1)))
        c.ReturnInt(w.Spawn(EntityKind::Ped, *model, c.Vector(2), c.Float(5), true).handle);
}

// CREATE_PED_INSIDE_VEHICLE(vehicle, pedType, model, seat, network, scriptHost)
void CreatePedInsideVehicle(W &w, C &c) {
    // Both the vehicle and the model are checked before anything is spawned, so a bad argument
    // leaves the world as it was.
    Entity *vehicle = Vehicle(w, c, 0);
    const ModelInfo *model = LoadedPedModel(w, c.Unsigned(2));
    if (vehicle == nullptr || model == nullptr)
        return;
    // The ped starts at the vehicle's own place and is then seated. The vehicle pointer is used
    // again after Spawn has added an entity, so the world must not move its existing entities when
    // it grows.
    Entity &ped = w.Spawn(EntityKind::Ped, *model, vehicle->position, vehicle->heading, true);
    // If the seat is refused, the new ped is removed again; otherwise a ped that the script has no
    // handle for would stay in the world.
    if (!w.Seat(ped, *vehicle, c.Int(3))) {
        w.Remove(ped.handle);
        return;
    }
    c.ReturnInt(ped.handle);
}

// Serves both the direct native and the warp task, so the task takes effect at once. The seat is
// argument 2, and a refusal by Seat is not reported to the script.
void SetIntoVehicle(W &w, C &c) {
    Entity *ped = Ped(w, c);
    Entity *vehicle = Vehicle(w, c, 1);
    if (ped != nullptr && vehicle != nullptr)
        w.Seat(*ped, *vehicle, c.Int(2));
}

void LeaveVehicle(W &w, C &c) {
    if (Entity *ped = Ped(w, c))
        w.PutOut(*ped);
}

// Ends following and stops the ped where it is. It leaves a seated ped in its vehicle;
// CLEAR_PED_TASKS_IMMEDIATELY calls LeaveVehicle first to get it out.
void ClearTasks(W &w, C &c) {
    if (Entity *ped = Ped(w, c)) {
        ped->ped.follows = 0;
        ped->velocity = {};
    }
}

// A vehicle handle of 0 means that the ped is on foot. A missing ped answers false.
bool InVehicle(W &w, C &c) {
    const Entity *ped = Ped(w, c);
    return ped != nullptr && ped->ped.vehicle != 0;
}

// The test against 0 is needed: for a ped on foot and a script that passes 0 as the vehicle, the
// comparison alone would be 0 == 0 and answer true.
bool InThisVehicle(W &w, C &c) {
    const Entity *ped = Ped(w, c);
    return ped != nullptr && ped->ped.vehicle != 0 && ped->ped.vehicle == c.Int(1);
}

// Armour stays within 0 to 100, so 250 is stored as 100 and -5 as 0.
void SetArmour(W &w, C &c) {
    if (Entity *ped = Ped(w, c))
        ped->ped.armour = std::clamp(c.Int(1), 0, 100);
}

// GIVE_WEAPON_TO_PED(ped, weapon, ammo, hidden, forceInHand): the last
// puts it in the ped's hand. A hash that names no weapon gives nothing.
void GiveWeapon(W &w, C &c) {
    Entity *ped = Ped(w, c);
    // Unarmed is turned away because it is never stored as a weapon; SetCurrentWeapon accepts it
    // without an entry.
    if (ped == nullptr || !IsWeapon(c.Unsigned(1)) || c.Unsigned(1) == kUnarmed)
        return;
    // The index creates the entry with 0 rounds if the ped lacks the weapon, so even a gift of 0
    // rounds makes it owned. Later gifts add up: 30 and then 20 make 50. A negative amount counts
    // as 0.
    ped->ped.weapons[c.Unsigned(1)] += std::max(0, c.Int(2));
    if (c.Bool(4))
        ped->ped.selectedWeapon = c.Unsigned(1);
}

// A ped can select what it owns or its bare hands. With another hash the earlier selection stays.
void SetCurrentWeapon(W &w, C &c) {
    Entity *ped = Ped(w, c);
    if (ped != nullptr && (c.Unsigned(1) == kUnarmed || ped->ped.weapons.contains(c.Unsigned(1))))
        ped->ped.selectedWeapon = c.Unsigned(1);
}

void RemoveAllWeapons(W &w, C &c) {
    if (Entity *ped = Ped(w, c)) {
        ped->ped.weapons.clear();
        // The selection is reset along with the list, or the ped would still hold a weapon that it
        // no longer owns.
        ped->ped.selectedWeapon = kUnarmed;
    }
}

// Records whom the ped follows and at what offset. The target may be of whatever kind, as Find
// gets none here, but a ped cannot follow itself. If the target does not exist, an earlier one
// stays in force.
void Follow(W &w, C &c, Vec3 offset) {
    Entity *ped = Ped(w, c);
    if (ped != nullptr && w.Find(c.Int(1)) != nullptr && c.Int(1) != ped->handle) {
        ped->ped.follows = c.Int(1);
        ped->ped.followOffset = offset;
    }
}

constexpr WorldNative kNatives[] = {
    {"CREATE_PED", &CreatePed},
    {"CREATE_PED_INSIDE_VEHICLE", &CreatePedInsideVehicle},
    {"IS_PED_A_PLAYER", [](W &w, C &c) { c.ReturnBool(c.Int(0) == W::kPlayerPed && Ped(w, c) != nullptr); }},
    {"IS_PED_HUMAN", [](W &w, C &c) {
         if (const Entity *p = Ped(w, c))
             c.ReturnBool(p->model->kind == ModelKind::Ped);
     }},
    {"_IS_PED_DEAD", [](W &w, C &c) { // IS_PED_DEAD_OR_DYING
         if (const Entity *p = Ped(w, c))
             c.ReturnBool(W::IsDead(*p));
     }},
    {"IS_PED_FATALLY_INJURED", [](W &w, C &c) { if (const Entity *p = Ped(w, c)) c.ReturnBool(W::IsDead(*p)); }},
    {"GET_PED_ARMOUR", [](W &w, C &c) { if (const Entity *p = Ped(w, c)) c.ReturnInt(p->ped.armour); }},
    {"SET_PED_ARMOUR", &SetArmour},
    {"ADD_ARMOUR_TO_PED", [](W &w, C &c) {
         // The sum is clamped, not the amount: 80 plus 50 gives 100, and a negative amount lowers
         // the armour to 0 at the least.
         if (Entity *p = Ped(w, c)) p->ped.armour = std::clamp(p->ped.armour + c.Int(1), 0, 100);
     }},
    {"SET_PED_INTO_VEHICLE", &SetIntoVehicle},
    {"TASK_WARP_PED_INTO_VEHICLE", &SetIntoVehicle},
    {"TASK_LEAVE_VEHICLE", &LeaveVehicle},
    {"CLEAR_PED_TASKS_IMMEDIATELY", [](W &w, C &c) { LeaveVehicle(w, c); ClearTasks(w, c); }},
    {"CLEAR_PED_TASKS", &ClearTasks},
    {"IS_PED_IN_ANY_VEHICLE", [](W &w, C &c) { c.ReturnBool(InVehicle(w, c)); }},
    {"IS_PED_SITTING_IN_ANY_VEHICLE", [](W &w, C &c) { c.ReturnBool(InVehicle(w, c)); }},
    {"IS_PED_IN_VEHICLE", [](W &w, C &c) { c.ReturnBool(InThisVehicle(w, c)); }},
    {"IS_PED_SITTING_IN_VEHICLE", [](W &w, C &c) { c.ReturnBool(InThisVehicle(w, c)); }},
    {"IS_PED_ON_FOOT", [](W &w, C &c) { if (const Entity *p = Ped(w, c)) c.ReturnBool(p->ped.vehicle == 0); }},
    {"GET_VEHICLE_PED_IS_IN", [](W &w, C &c) {
         // With its second argument, the last vehicle of a ped on foot.
         if (const Entity *p = Ped(w, c))
             c.ReturnInt(p->ped.vehicle != 0 ? p->ped.vehicle : c.Bool(1) ? p->ped.lastVehicle : 0);
     }},
    {"GET_VEHICLE_PED_IS_USING", [](W &w, C &c) { if (const Entity *p = Ped(w, c)) c.ReturnInt(p->ped.vehicle); }},
    {"IS_WEAPON_VALID", [](W &, C &c) { c.ReturnBool(IsWeapon(c.Unsigned(0))); }},
    {"GIVE_WEAPON_TO_PED", &GiveWeapon},
    {"HAS_PED_GOT_WEAPON", [](W &w, C &c) {
         // Asks with contains, since the index operator would add the weapon to a ped that was
         // merely asked about it. A weapon without ammunition still counts as owned.
         if (const Entity *p = Ped(w, c))
             c.ReturnBool(p->ped.weapons.contains(c.Unsigned(1)));
     }},
    {"SET_CURRENT_PED_WEAPON", &SetCurrentWeapon},
    {"GET_SELECTED_PED_WEAPON", [](W &w, C &c) {
         if (const Entity *p = Ped(w, c))
             c.ReturnUnsigned(p->ped.selectedWeapon);
     }},
    {"REMOVE_ALL_PED_WEAPONS", &RemoveAllWeapons},
    {"GET_AMMO_IN_PED_WEAPON", [](W &w, C &c) {
         // A weapon that the ped lacks writes no result, while an owned one without rounds writes
         // 0.
         if (const Entity *p = Ped(w, c))
             if (auto found = p->ped.weapons.find(c.Unsigned(1)); found != p->ped.weapons.end())
                 c.ReturnInt(found->second);
     }},
    {"GET_PED_GROUP_INDEX", [](W &w, C &c) { if (const Entity *p = Ped(w, c)) c.ReturnInt(p->ped.group); }},
    {"SET_PED_AS_GROUP_MEMBER", [](W &w, C &c) {
         // The player's ped is left out, so scripts cannot move it to another group.
         if (Entity *p = Ped(w, c); p && p->handle != W::kPlayerPed)
             p->ped.group = c.Int(1);
     }},
    {"REMOVE_PED_FROM_GROUP", [](W &w, C &c) {
         if (Entity *p = Ped(w, c); p && p->handle != W::kPlayerPed)
             p->ped.group = 0;
     }},
    {"IS_PED_GROUP_MEMBER", [](W &w, C &c) {
         // Group 0 means no group, so asking about 0 answers false even for a ped that is in none.
         if (const Entity *p = Ped(w, c))
             c.ReturnBool(p->ped.group != 0 && p->ped.group == c.Int(1));
     }},
    {"SET_PED_NEVER_LEAVES_GROUP", [](W &w, C &c) { if (Entity *p = Ped(w, c)) p->ped.neverLeavesGroup = c.Bool(1); }},
    // TASK_FOLLOW_TO_OFFSET_OF_ENTITY(ped, entity, x, y, z, speed, timeout, stoppingRange, persist)
    {"TASK_FOLLOW_TO_OFFSET_OF_ENTITY", [](W &w, C &c) { Follow(w, c, c.Vector(2)); }},
    {"TASK_GO_TO_ENTITY", [](W &w, C &c) { Follow(w, c, {}); }},
};

}  // namespace

std::span<const WorldNative> PedNatives() { return kNatives; }

}  // namespace tolvane::game
