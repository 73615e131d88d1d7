// Vehicles: creation, seats, engine, speed, health, colours and plate.
#include <algorithm>
#include <cstring>

#include "Terrain.h"
#include "WorldCall.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

// SetPlate cuts longer texts to this many characters.
constexpr std::size_t kPlateLength = 8;

// Reads the handle from argument 0 and gives null when it is unknown or belongs to another kind of
// entity. Handlers that test for null then leave the zeroed result as it is, so the script sees 0,
// false or a null text.
Entity *Vehicle(W &w, C &c) { return w.Find(c.Int(0), EntityKind::Vehicle); }

// CREATE_VEHICLE(model, x, y, z, heading, network, scriptHost)
void CreateVehicle(W &w, C &c) {
    const ModelInfo *model = FindModel(c.Unsigned(0));
    // The model must be known, be a vehicle and already be loaded; otherwise nothing is spawned
    // and the script gets handle 0.
    if (model != nullptr && IsVehicleKind(model->kind) && w.ModelLoaded(model->hash))
        c.ReturnInt(w.Spawn(EntityKind::Vehicle, *model, c.Vector(1), c.Float(4), true).handle);
}

void SetForwardSpeed(W &w, C &c) {
    // Replaces the whole velocity, so any sideways or vertical movement is lost. A negative speed
    // gives movement backwards.
    if (Entity *v = Vehicle(w, c))
        v->velocity = w.Forward(*v) * c.Float(1);
}

void Fix(W &w, C &c) {
    if (Entity *v = Vehicle(w, c)) {
        // The three part healths have a fixed full value of 1000, while the entity's own health
        // goes back to its own maximum. Both are needed: IS_VEHICLE_DRIVEABLE wants an entity that
        // is not dead and an engine health above 0. Colours, plate, locks and seats stay as they
        // are.
        v->vehicle.engineHealth = v->vehicle.bodyHealth = v->vehicle.petrolTankHealth = 1000;
        v->health = v->maxHealth;
        v->vehicle.dirt = 0;
    }
}

// Wheels on the ground, upright.
void OnGround(W &w, C &c) {
    Entity *v = w.Find(c.Int(0));
    if (v == nullptr)
        return;
    // Puts the model's lower bound exactly at ground height, which is the height that
    // IS_VEHICLE_ON_ALL_WHEELS tests for.
    v->position.z = GroundHeight(v->position.x, v->position.y) - v->model->minimum.z;
    v->pitch = v->roll = 0;
    c.ReturnBool(true);
}

void SetPlate(W &w, C &c) {
    // The entity keeps its own copy, so the getter can hand out a pointer that does not depend on
    // the script's text. Shorter texts are stored without padding, and an empty one gives an empty
    // plate.
    if (Entity *v = Vehicle(w, c))
        v->vehicle.plate = std::string(c.Text(1).substr(0, kPlateLength));
}

void GetColours(W &w, C &c) {
    if (const Entity *v = Vehicle(w, c)) {
        // Put skips a null pointer, so a script may ask for just one of the two colours.
        Put(c.Pointer<std::int32_t>(1), v->vehicle.primaryColour);
        Put(c.Pointer<std::int32_t>(2), v->vehicle.secondaryColour);
    }
}

// The colour as 0xRRGGBB from three arguments, each 0..255.
std::int32_t Rgb(C &c) {
    // Clamping keeps each part inside its own byte; an unclamped 300 would spill into the part
    // above it. Arguments 255, 128, 0 give 0xFF8000. The result is never negative, which matters
    // because the getters take a negative value to mean that no custom colour is set.
    auto part = [&](std::uint32_t i) { return std::clamp(c.Int(i), 0, 255); };
    return part(1) << 16 | part(2) << 8 | part(3);
}

void PutRgb(C &c, std::int32_t rgb) {
    // The shift binds tighter than the mask, so each line isolates one byte: 0xFF8000 comes back
    // as 255, 128 and 0.
    Put(c.Pointer<std::int32_t>(1), rgb >> 16 & 0xFF);
    Put(c.Pointer<std::int32_t>(2), rgb >> 8 & 0xFF);
    Put(c.Pointer<std::int32_t>(3), rgb & 0xFF);
}

std::int32_t Passengers(const Entity &v) {
    // Index 0 is the driver, who is not a passenger, so the count starts one further on; seats
    // must therefore hold at least that entry. An occupant of 0 marks an empty seat: seats of 5,
    // 0, 7 count as one passenger.
    return static_cast<std::int32_t>(std::count_if(v.vehicle.seats.begin() + 1, v.vehicle.seats.end(),
                                                   [](std::int32_t ped) { return ped != 0; }));
}

// Captureless lambdas convert to the plain function pointers that the table holds. The World
// constructor registers each row by the hash of its name and aborts when two rows share one, so a
// name may appear only once across all areas.
constexpr WorldNative kNatives[] = {
    {"CREATE_VEHICLE", &CreateVehicle},
    {"GET_PED_IN_VEHICLE_SEAT", [](W &w, C &c) {
         if (const Entity *v = Vehicle(w, c))
             if (const Entity *ped = w.Occupant(*v, c.Int(1))) c.ReturnInt(ped->handle);
     }},
    {"IS_VEHICLE_SEAT_FREE", [](W &w, C &c) {
         const Entity *v = Vehicle(w, c);
         const std::int32_t seat = c.Int(1);
         // Script seats start at -1 for the driver, one below the index in seats: a vehicle with
         // four seats accepts -1 to 2. The range is tested as well as the occupant, since a seat
         // that does not exist has no occupant either and would otherwise count as free.
         c.ReturnBool(v != nullptr && seat >= -1 && seat + 1 < static_cast<std::int32_t>(v->vehicle.seats.size()) &&
                      w.Occupant(*v, seat) == nullptr);
     }},
    {"GET_VEHICLE_MAX_NUMBER_OF_PASSENGERS", [](W &w, C &c) {
         // Leaves out the driver's seat: four seats give 3.
         if (const Entity *v = Vehicle(w, c)) c.ReturnInt(static_cast<std::int32_t>(v->vehicle.seats.size()) - 1);
     }},
    {"_GET_VEHICLE_MODEL_MAX_NUMBER_OF_PASSENGERS", [](W &, C &c) {  // GET_VEHICLE_MODEL_NUMBER_OF_SEATS
         // Returns the model's seat count without the minus one of the handler above, and needs
         // neither an entity nor a loaded model.
         if (const ModelInfo *m = FindModel(c.Unsigned(0)); m && IsVehicleKind(m->kind)) c.ReturnInt(m->seats);
     }},
    {"GET_VEHICLE_NUMBER_OF_PASSENGERS", [](W &w, C &c) {
         if (const Entity *v = Vehicle(w, c))
             c.ReturnInt(Passengers(*v));
     }},
    {"SET_VEHICLE_ENGINE_ON", [](W &w, C &c) { if (Entity *v = Vehicle(w, c)) v->vehicle.engineRunning = c.Bool(1); }},
    {"_0xAE31E7DF9B5B132E", [](W &w, C &c) { // GET_IS_VEHICLE_ENGINE_RUNNING
         if (const Entity *v = Vehicle(w, c))
             c.ReturnBool(v->vehicle.engineRunning);
     }},
    {"GET_VEHICLE_ENGINE_HEALTH", [](W &w, C &c) {
         if (const Entity *v = Vehicle(w, c))
             c.ReturnFloat(v->vehicle.engineHealth);
     }},
    {"SET_VEHICLE_ENGINE_HEALTH", [](W &w, C &c) {
         // Stored without a range check, so a script can set zero or a negative value, which makes
         // the vehicle undriveable.
         if (Entity *v = Vehicle(w, c))
             v->vehicle.engineHealth = c.Float(1);
     }},
    {"GET_VEHICLE_BODY_HEALTH", [](W &w, C &c) {
         if (const Entity *v = Vehicle(w, c))
             c.ReturnFloat(v->vehicle.bodyHealth);
     }},
    {"SET_VEHICLE_BODY_HEALTH", [](W &w, C &c) { if (Entity *v = Vehicle(w, c)) v->vehicle.bodyHealth = c.Float(1); }},
    {"GET_VEHICLE_PETROL_TANK_HEALTH", [](W &w, C &c) {
         if (const Entity *v = Vehicle(w, c))
             c.ReturnFloat(v->vehicle.petrolTankHealth);
     }},
    {"SET_VEHICLE_PETROL_TANK_HEALTH", [](W &w, C &c) {
         if (Entity *v = Vehicle(w, c))
             v->vehicle.petrolTankHealth = c.Float(1);
     }},
    {"IS_VEHICLE_DRIVEABLE", [](W &w, C &c) {
         // Either a dead vehicle or a spent engine is enough for false; body and petrol tank
         // health play no part, nor does whether the engine is running.
         if (const Entity *v = Vehicle(w, c)) c.ReturnBool(!W::IsDead(*v) && v->vehicle.engineHealth > 0);
     }},
    {"SET_VEHICLE_FIXED", &Fix},
    {"SET_VEHICLE_DEFORMATION_FIXED", [](W &w, C &c) { if (Entity *v = Vehicle(w, c)) v->vehicle.bodyHealth = 1000; }},
    {"GET_VEHICLE_DIRT_LEVEL", [](W &w, C &c) { if (const Entity *v = Vehicle(w, c)) c.ReturnFloat(v->vehicle.dirt); }},
    {"SET_VEHICLE_DIRT_LEVEL", [](W &w, C &c) {
         // Dirt stays within 0 to 15, so a request for 20 is stored as 15.
         if (Entity *v = Vehicle(w, c))
             v->vehicle.dirt = std::clamp(c.Float(1), 0.0f, 15.0f);
     }},
    {"GET_VEHICLE_COLOURS", &GetColours},
    {"SET_VEHICLE_COLOURS", [](W &w, C &c) {
         if (Entity *v = Vehicle(w, c)) {
             // Sets only the two colour numbers; custom colours are held apart and survive this
             // call.
             v->vehicle.primaryColour = c.Int(1);
             v->vehicle.secondaryColour = c.Int(2);
         }
     }},
    {"SET_VEHICLE_CUSTOM_PRIMARY_COLOUR", [](W &w, C &c) {
         // Rgb reads arguments 1 to 3, as argument 0 is the vehicle's handle.
         if (Entity *v = Vehicle(w, c))
             v->vehicle.customPrimary = Rgb(c);
     }},
    {"SET_VEHICLE_CUSTOM_SECONDARY_COLOUR", [](W &w, C &c) {
         if (Entity *v = Vehicle(w, c))
             v->vehicle.customSecondary = Rgb(c);
     }},
    // Without a custom colour the game leaves the outputs as they are.
    {"GET_VEHICLE_CUSTOM_PRIMARY_COLOUR", [](W &w, C &c) {
         // Black is 0 and counts as a set colour; only a negative value means none.
         if (const Entity *v = Vehicle(w, c); v && v->vehicle.customPrimary >= 0) PutRgb(c, v->vehicle.customPrimary);
     }},
    {"GET_VEHICLE_CUSTOM_SECONDARY_COLOUR", [](W &w, C &c) {
         if (const Entity *v = Vehicle(w, c); v && v->vehicle.customSecondary >= 0)
             PutRgb(c, v->vehicle.customSecondary);
     }},
    {"SET_VEHICLE_DOORS_LOCKED", [](W &w, C &c) { if (Entity *v = Vehicle(w, c)) v->vehicle.doorLock = c.Int(1); }},
    {"GET_VEHICLE_DOOR_LOCK_STATUS", [](W &w, C &c) {
         if (const Entity *v = Vehicle(w, c))
             c.ReturnInt(v->vehicle.doorLock);
     }},
    {"GET_VEHICLE_NUMBER_PLATE_TEXT", [](W &w, C &c) {
         // The pointer leads into the entity's own string, so it is good only until the plate is
         // set again or the vehicle is removed.
         if (const Entity *v = Vehicle(w, c))
             c.ReturnText(v->vehicle.plate.c_str());
     }},
    {"SET_VEHICLE_NUMBER_PLATE_TEXT", &SetPlate},
    {"SET_VEHICLE_ON_GROUND_PROPERLY", &OnGround},
    {"SET_VEHICLE_FORWARD_SPEED", &SetForwardSpeed},
    {"IS_VEHICLE_STOPPED", [](W &w, C &c) {
         // A small threshold instead of an exact zero, so that a tiny remainder of movement still
         // counts as stopped.
         if (const Entity *v = Vehicle(w, c))
             c.ReturnBool(Length(w.VelocityOf(*v)) < 0.01f);
     }},
    {"GET_VEHICLE_CLASS", [](W &w, C &c) { if (const Entity *v = Vehicle(w, c)) c.ReturnInt(v->model->vehicleClass); }},
    {"IS_VEHICLE_ON_ALL_WHEELS", [](W &w, C &c) {
         // Compares the height of the model's lower bound with the ground and accepts a gap of
         // less than 0.1 either way. Pitch and roll are not looked at.
         if (const Entity *v = Vehicle(w, c))
             c.ReturnBool(std::abs(v->position.z + v->model->minimum.z - GroundHeight(v->position.x, v->position.y)) <
                          0.1f);
     }},
    {"IS_VEHICLE_MODEL", [](W &w, C &c) {
         if (const Entity *v = Vehicle(w, c))
             c.ReturnBool(v->model->hash == c.Unsigned(1));
     }},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const WorldNative> VehicleNatives() { return kNatives; }

}  // namespace tolvane::game
