// The calling sequence of every native: name it by its hash, push each
// argument as one 64-bit slot, run it, read the result from the start of the
// storage that ScriptHookV returns. One instance serves every native whose
// parameter and result types agree.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "host/contract/ScriptHookV.h"
#include "native/NativeTypes.h"
#include "native/Vector3.h"

namespace native {

template <class T>
concept SlotValue = (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
                     std::is_same_v<T, float> || std::is_pointer_v<T>);

// The value's bytes go to the low end of a zeroed slot: a negative int is not
// sign-extended and a float is not widened; an address fills the whole slot.
template <SlotValue T>
inline UINT64 ArgumentSlot(T value) {
    static_assert(sizeof(T) <= sizeof(UINT64));
    UINT64 slot = 0;
    std::memcpy(&slot, &value, sizeof value);
    return slot;
}

template <SlotValue T>
inline void PushArgument(T value) {
    nativePush64(ArgumentSlot(value));
}

// Reads the value from the first bytes of the storage; a Vector3 takes three
// slots, pad words included. Storage that ScriptHookV failed to give reads as
// zero rather than crashing the game.
template <class R>
inline R ReadResult(const UINT64 *storage) {
    static_assert(std::is_trivially_copyable_v<R>);
    R value{};
    if (storage != nullptr)
        std::memcpy(&value, storage, sizeof value);
    return value;
}

template <class R, SlotValue... A>
inline R InvokeNative(std::uint64_t hash, const A &...args) {
    nativeInit(hash);
    (PushArgument(args), ...);  // the comma fold keeps parameter order
    const UINT64 *storage = nativeCall();
    if constexpr (std::is_void_v<R>)
        static_cast<void>(storage);
    else
        return ReadResult<R>(storage);
}

}  // namespace native
