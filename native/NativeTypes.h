// The value types of native signatures, and the tags that name them in the
// generated catalogue rows (NativeRows.inc). Every parameter and result of a
// native is one of these; each travels in one 64-bit slot.
#pragma once

#include <cstdint>

namespace native {

// The most parameters a native may have. The catalogue generator reads it from
// this line and refuses a row with more; the argument parsing, what a call
// holds, and the simulated game's catalogue are sized by it.
inline constexpr int kMaxParameters = 24;

struct Vector3;  // native/Vector3.h

using Any = std::uint32_t;
using Hash = std::uint32_t;
using BOOL = std::int32_t;
using DWORD = std::uint32_t;
using Ped = std::int32_t;
using Vehicle = std::int32_t;
using Entity = std::int32_t;
using Player = std::int32_t;
using Object = std::int32_t;

// A tag is the catalogue's name for a type: several tags share one C++ type
// (Player and Ped are both 32-bit signed), so the tag also carries the name
// that error messages give the type.
namespace tag {

#define TOLVANE_NATIVE_TAG(Tag, CppType, Written)   \
    struct Tag {                                    \
        using Type = CppType;                       \
        static constexpr const char *kName = Written; \
    };

TOLVANE_NATIVE_TAG(Any, native::Any, "Any")
TOLVANE_NATIVE_TAG(Hash, native::Hash, "Hash")
TOLVANE_NATIVE_TAG(Bool, native::BOOL, "BOOL")
TOLVANE_NATIVE_TAG(Int, std::int32_t, "int")
TOLVANE_NATIVE_TAG(Float, float, "float")
TOLVANE_NATIVE_TAG(Ped, native::Ped, "Ped")
TOLVANE_NATIVE_TAG(Vehicle, native::Vehicle, "Vehicle")
TOLVANE_NATIVE_TAG(Entity, native::Entity, "Entity")
TOLVANE_NATIVE_TAG(Player, native::Player, "Player")
TOLVANE_NATIVE_TAG(Object, native::Object, "Object")
TOLVANE_NATIVE_TAG(CharPtr, char *, "char *")
TOLVANE_NATIVE_TAG(AnyPtr, native::Any *, "Any *")
TOLVANE_NATIVE_TAG(HashPtr, native::Hash *, "Hash *")
TOLVANE_NATIVE_TAG(IntPtr, std::int32_t *, "int *")
TOLVANE_NATIVE_TAG(FloatPtr, float *, "float *")
TOLVANE_NATIVE_TAG(Vector3Ptr, native::Vector3 *, "Vector3 *")
TOLVANE_NATIVE_TAG(EntityPtr, native::Entity *, "Entity *")
TOLVANE_NATIVE_TAG(ObjectPtr, native::Object *, "Object *")
TOLVANE_NATIVE_TAG(PedPtr, native::Ped *, "Ped *")
TOLVANE_NATIVE_TAG(VehiclePtr, native::Vehicle *, "Vehicle *")

// Result classes: every signed result type reads alike, and so do both
// unsigned ones. A pointer result is an address that the game owns.
TOLVANE_NATIVE_TAG(ResultVoid, void, "void")
TOLVANE_NATIVE_TAG(ResultSigned, std::int32_t, "signed")
TOLVANE_NATIVE_TAG(ResultUnsigned, std::uint32_t, "unsigned")
TOLVANE_NATIVE_TAG(ResultFloat, float, "float")
TOLVANE_NATIVE_TAG(ResultVector3, native::Vector3, "Vector3")
TOLVANE_NATIVE_TAG(ResultString, char *, "string")
TOLVANE_NATIVE_TAG(ResultPointer, native::Any *, "pointer")

#undef TOLVANE_NATIVE_TAG

}  // namespace tag
}  // namespace native
