// The natives that the game knows: the catalogue's rows with name, hash and
// the types of parameters and result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "native/NativeTypes.h"

namespace tolvane::game {

enum class ParamType : std::uint8_t {
    Any, Float, Bool, AnyPtr, Int, Ped, CharPtr, Vehicle, Hash, Entity,
    Player, IntPtr, Object, FloatPtr, Vector3Ptr, EntityPtr, ObjectPtr, HashPtr, VehiclePtr, PedPtr,
};

enum class ResultType : std::uint8_t { Void, Signed, Unsigned, Float, Vector3, String, Pointer };

inline constexpr std::size_t kMaxParameters = native::kMaxParameters;

struct NativeRow {
    std::uint32_t row;
    const char *name;
    std::uint64_t hash;
    ResultType result;
    std::uint8_t paramCount;
    ParamType params[kMaxParameters];
};

std::span<const NativeRow> AllNatives();
const NativeRow *FindNative(std::uint64_t hash);
const NativeRow *FindNativeByName(std::string_view name);
// For the game's own tables of natives: a name missing from the catalogue
// is a fault of the game, reported before it aborts.
std::uint64_t RequiredNativeHash(std::string_view name);

}  // namespace tolvane::game
