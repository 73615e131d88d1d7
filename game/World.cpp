/*
 * Models a small game world: a table of entities by handle, the player's ped among them, on ground
 * computed from a formula. The constructor maps native hashes to handlers, and Answer picks the
 * handler for a call and passes it the call's arguments. Handlers read arguments by position, look
 * entities up with Find, and write replies into the result slots or through pointers the script
 * passed. There is no lock here; NativeAnswers holds its mutex around the calls it makes.
 */
#include "World.h"

#include <cmath>
#include <string_view>

#include "CallArgs.h"
#include "Joaat.h"
#include "SlotDecoding.h"
#include "tolvane/ScriptScheduler.h"

namespace tolvane::game {


namespace {

constexpr char kPlayerName[] = "Tolvane";
constexpr char kInvalidPlayerName[] = "**Invalid**";

// Writes slot 0 only; the other result slots keep what the caller put there.
void ReturnInt(std::uint64_t *result, std::int32_t value) { result[0] = IntSlot(value); }
void ReturnFloat(std::uint64_t *result, float value) { result[0] = FloatSlot(value); }

float NormalisedHeading(float degrees) {
    // fmod keeps the sign of its input, hence the correction below: 725 gives 5, and -90 stays -90
    // and becomes 270.
    float heading = std::fmod(degrees, 360.0f);
    return heading < 0 ? heading + 360.0f : heading;
}

void WriteVector3(Vector3Record *out, float x, float y, float z) {
    if (out != nullptr)
        *out = Vector3Record{x, 0, y, 0, z, 0};
}

}  // namespace

World::World() {
    // Natives that differ only in ways this world does not model share a handler, such as the
    // three DELETE natives.
    const struct {
        const char *name;
        Handler handler;
    } table[] = {
        {"PLAYER_ID", &World::PlayerId},
        {"PLAYER_PED_ID", &World::PlayerPedId},
        {"GET_PLAYER_PED", &World::GetPlayerPed},
        {"GET_PLAYER_PED_SCRIPT_INDEX", &World::GetPlayerPed},
        {"GET_PLAYER_NAME", &World::GetPlayerName},
        {"GET_PLAYER_RGB_COLOUR", &World::GetPlayerRgbColour},
        {"DOES_ENTITY_EXIST", &World::DoesEntityExist},
        {"GET_ENTITY_COORDS", &World::GetEntityCoords},
        {"SET_ENTITY_COORDS", &World::SetEntityCoords},
        {"SET_ENTITY_COORDS_NO_OFFSET", &World::SetEntityCoords},
        {"GET_ENTITY_HEADING", &World::GetEntityHeading},
        {"SET_ENTITY_HEADING", &World::SetEntityHeading},
        {"GET_ENTITY_MODEL", &World::GetEntityModel},
        {"DELETE_ENTITY", &World::DeleteEntity},
        {"DELETE_VEHICLE", &World::DeleteEntity},
        {"DELETE_PED", &World::DeleteEntity},
        {"CREATE_VEHICLE", &World::CreateVehicle},
        {"IS_MODEL_VALID", &World::ModelIsAvailable},
        {"IS_MODEL_IN_CDIMAGE", &World::ModelIsAvailable},
        {"HAS_MODEL_LOADED", &World::ModelIsAvailable},
        {"GET_MODEL_DIMENSIONS", &World::GetModelDimensions},
        {"GET_GROUND_Z_FOR_3D_COORD", &World::GetGroundZ},
        {"GET_HASH_KEY", &World::GetHashKey},
        {"GET_GAME_TIMER", &World::GetGameTimer},
        {"GET_FRAME_COUNT", &World::GetFrameCount},
    };
    // Names become hashes once, here, so a call is looked up by hash alone. emplace would keep the
    // first handler if a hash came twice.
    for (const auto &entry : table)
        handlers_.emplace(RequiredNativeHash(entry.name), entry.handler);
    // The player starts on the ground near the origin, facing north.
    entities_[kPlayerPed] = Entity{Joaat("player_zero"), 100.0f, 200.0f, GroundHeight(100.0f, 200.0f) + 1.0f, 0.0f};
}

void World::Answer(const platform::NativeCallView &call, std::uint64_t *result) {
    auto found = handlers_.find(call.hash);
    if (found != handlers_.end())
        (this->*found->second)(Args{call}, result);
}

// Gentle hills: smooth, deterministic, and never the same height twice nearby.
float World::GroundHeight(float x, float y) {
    // Stays between 22 and 38. Along x = 0 the sine is 0 and the height is 30 for any y.
    return 30.0f + 8.0f * std::sin(x * 0.01f) * std::cos(y * 0.013f);
}

WorldPoint World::PlayerPosition() const {
    // at() throws if the ped is missing. It is there because the constructor adds it and
    // DeleteEntity refuses to remove it.
    const Entity &ped = entities_.at(kPlayerPed);
    return WorldPoint{ped.x, ped.y, ped.z};
}

// Null for a handle that was never created or is already deleted. Setters then do nothing, and
// getters leave the result slots as they were. The pointer must not be used after the entity is
// erased.
World::Entity *World::Find(std::int32_t handle) {
    auto found = entities_.find(handle);
    return found == entities_.end() ? nullptr : &found->second;
}

void World::PlayerId(const Args &, std::uint64_t *result) { ReturnInt(result, kPlayer); }

void World::PlayerPedId(const Args &, std::uint64_t *result) { ReturnInt(result, kPlayerPed); }

void World::GetPlayerPed(const Args &args, std::uint64_t *result) {
    // Any player index other than the one player gives 0, which stands for no ped.
    ReturnInt(result, args.Int(0) == kPlayer ? kPlayerPed : 0);
}

// The texts are the game's own and live as long as the process.
void World::GetPlayerName(const Args &args, std::uint64_t *result) {
    result[0] = PointerSlot(args.Int(0) == kPlayer ? kPlayerName : kInvalidPlayerName);
}

void World::GetPlayerRgbColour(const Args &args, std::uint64_t *) {
    const int colour[3] = {93, 182, 229};
    // Arguments 1 to 3 are the addresses for red, green and blue. A null one is skipped, and an
    // unknown player gets 0 in each.
    for (std::uint32_t i = 0; i < 3; ++i)
        if (int *out = args.Pointer<int>(1 + i))
            *out = args.Int(0) == kPlayer ? colour[i] : 0;
}

void World::DoesEntityExist(const Args &args, std::uint64_t *result) {
    ReturnInt(result, Find(args.Int(0)) != nullptr);
}

void World::GetEntityCoords(const Args &args, std::uint64_t *result) {
    if (const Entity *entity = Find(args.Int(0)))
        WriteVector3Slots(result, entity->x, entity->y, entity->z);
}

void World::SetEntityCoords(const Args &args, std::uint64_t *) {
    if (Entity *entity = Find(args.Int(0))) {
        // The position is stored as given, without snapping z to the ground; arguments after the
        // fourth are not read.
        entity->x = args.Float(1);
        entity->y = args.Float(2);
        entity->z = args.Float(3);
    }
}

void World::GetEntityHeading(const Args &args, std::uint64_t *result) {
    if (const Entity *entity = Find(args.Int(0)))
        ReturnFloat(result, entity->heading);
}

void World::SetEntityHeading(const Args &args, std::uint64_t *) {
    // Goes through the same normalising as CreateVehicle, so a script that sets -90 reads back
    // 270.
    if (Entity *entity = Find(args.Int(0)))
        entity->heading = NormalisedHeading(args.Float(1));
}

void World::GetEntityModel(const Args &args, std::uint64_t *result) {
    if (const Entity *entity = Find(args.Int(0)))
        result[0] = UnsignedSlot(entity->model);
}

// Takes the handle through its pointer and clears it, as the game does; the
// player's ped stays.
void World::DeleteEntity(const Args &args, std::uint64_t *) {
    // Argument 0 is the address of the script's handle, not the handle itself.
    std::int32_t *handle = args.Pointer<std::int32_t>(0);
    if (handle == nullptr || *handle == kPlayerPed)
        return;
    // Erase first, since the next line overwrites the handle. An unknown handle erases nothing but
    // is still cleared.
    entities_.erase(*handle);
    *handle = 0;
}

void World::CreateVehicle(const Args &args, std::uint64_t *result) {
    // Deleting an entity does not give its number back, so an old handle kept by a script does not
    // come to mean a newer vehicle.
    const std::int32_t handle = nextHandle_++;
    // Arguments: model hash, x, y, z, heading.
    entities_[handle] = Entity{args.Unsigned(0), args.Float(1), args.Float(2), args.Float(3),
                               NormalisedHeading(args.Float(4))};
    ReturnInt(result, handle);
}

// Every hash but 0 counts as valid and already loaded, so a script that waits for a model goes on
// at once.
void World::ModelIsAvailable(const Args &args, std::uint64_t *result) { ReturnInt(result, args.Unsigned(0) != 0); }

// Every model is the size of a car.
void World::GetModelDimensions(const Args &args, std::uint64_t *) {
    // Argument 1 receives the minimum corner and argument 2 the maximum, relative to the model:
    // 2.0 wide, 4.8 long and 1.6 high. Either pointer may be null.
    WriteVector3(args.Pointer<Vector3Record>(1), -1.0f, -2.4f, -0.7f);
    WriteVector3(args.Pointer<Vector3Record>(2), 1.0f, 2.4f, 0.9f);
}

void World::GetGroundZ(const Args &args, std::uint64_t *result) {
    // The height goes out through argument 3. The z in argument 2 is not used, so a point below
    // the ground gets an answer too.
    float *ground = args.Pointer<float>(3);
    if (ground == nullptr)
        return;
    *ground = GroundHeight(args.Float(0), args.Float(1));
    // 1 tells the script that ground was found.
    ReturnInt(result, 1);
}

void World::GetHashKey(const Args &args, std::uint64_t *result) { result[0] = UnsignedSlot(Joaat(args.Text(0))); }

void World::GetGameTimer(const Args &, std::uint64_t *result) {
    // Keeps the low 32 bits of the time in milliseconds, so the timer starts again from 0 after
    // about 49.7 days.
    result[0] = UnsignedSlot(static_cast<std::uint32_t>(platform::CurrentGameTime()));
}

void World::GetFrameCount(const Args &args, std::uint64_t *result) {
    // Taken from the call itself, so it equals the frame on the call's trace line.
    ReturnInt(result, static_cast<std::int32_t>(args.call.frame));
}

}  // namespace tolvane::game
