// How values sit in 64-bit native slots: 32-bit values in the low half (not
// sign-extended), floats as their single-precision bits, addresses whole, and
// a Vector3 as three slots with one component in the low half of each.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tolvane::game {

inline std::int32_t SlotInt(std::uint64_t slot) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(slot)); }
inline std::uint32_t SlotUnsigned(std::uint64_t slot) { return static_cast<std::uint32_t>(slot); }
inline float SlotFloat(std::uint64_t slot) { return std::bit_cast<float>(static_cast<std::uint32_t>(slot)); }
template <typename T>
T *SlotPointer(std::uint64_t slot) { return reinterpret_cast<T *>(static_cast<std::uintptr_t>(slot)); }

inline std::uint64_t IntSlot(std::int32_t value) { return static_cast<std::uint32_t>(value); }
inline std::uint64_t UnsignedSlot(std::uint32_t value) { return value; }
inline std::uint64_t FloatSlot(float value) { return std::bit_cast<std::uint32_t>(value); }
inline std::uint64_t PointerSlot(const void *address) { return reinterpret_cast<std::uintptr_t>(address); }

// The record that natives write through a Vector3 pointer: each component
// followed by a pad word.
struct Vector3Record {
    float x;
    std::uint32_t padX;
    float y;
    std::uint32_t padY;
    float z;
    std::uint32_t padZ;
};
static_assert(sizeof(Vector3Record) == 24 && offsetof(Vector3Record, y) == 8 && offsetof(Vector3Record, z) == 16);

inline void WriteVector3Slots(std::uint64_t *slots, float x, float y, float z) {
    slots[0] = FloatSlot(x);
    slots[1] = FloatSlot(y);
    slots[2] = FloatSlot(z);
}

}  // namespace tolvane::game
