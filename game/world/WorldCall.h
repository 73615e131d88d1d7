// One native call as the world's handlers see it: the arguments by position
// and the result slots to fill (zeroed on entry).
#pragma once

#include <cstdint>
#include <span>

#include "CallArgs.h"
#include "Catalogue.h"
#include "SlotDecoding.h"
#include "Vec3.h"
#include "WorldState.h"
#include "tolvane/NativeGateway.h"

namespace tolvane::game {

struct WorldCall : CallArgs {
    std::uint64_t *result;

    WorldCall(const platform::NativeCallView &view, std::uint64_t *slots) : CallArgs{view}, result(slots) {}

    // Three float arguments from position i.
    Vec3 Vector(std::uint32_t i) const { return {Float(i), Float(i + 1), Float(i + 2)}; }

    void ReturnInt(std::int32_t value) const { result[0] = IntSlot(value); }
    void ReturnBool(bool value) const { result[0] = IntSlot(value ? 1 : 0); }
    void ReturnUnsigned(std::uint32_t value) const { result[0] = UnsignedSlot(value); }
    void ReturnFloat(float value) const { result[0] = FloatSlot(value); }
    void ReturnVector(Vec3 v) const { WriteVector3Slots(result, v.x, v.y, v.z); }
    // The text must outlive the call: the game's own storage.
    void ReturnText(const char *text) const { result[0] = PointerSlot(text); }
};

// Writes through an out-parameter that may be null.
template <typename T>
void Put(T *out, const T &value) {
    if (out != nullptr)
        *out = value;
}
inline void PutVector(Vector3Record *out, Vec3 v) {
    if (out != nullptr)
        *out = Vector3Record{v.x, 0, v.y, 0, v.z, 0};
}

using NativeHandler = void (*)(WorldState &, const WorldCall &);

// A native that the world answers, by its catalogue name; a native outside
// the catalogue brings a row of its own, for the trace.
struct WorldNative {
    const char *name;
    NativeHandler handler;
    const NativeRow *outside = nullptr;
};

// The areas of the world, one file each.
std::span<const WorldNative> EntityNatives();
std::span<const WorldNative> PedNatives();
std::span<const WorldNative> VehicleNatives();
std::span<const WorldNative> PropNatives();
std::span<const WorldNative> PlayerNatives();
std::span<const WorldNative> ModelNatives();
std::span<const WorldNative> ClockNatives();
std::span<const WorldNative> BlipNatives();
std::span<const WorldNative> CameraNatives();
std::span<const WorldNative> ProbeNatives();
std::span<const WorldNative> QueryNatives();
std::span<const WorldNative> ControlNatives();
std::span<const WorldNative> ExplosionNatives();

}  // namespace tolvane::game
