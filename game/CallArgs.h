// The arguments of one native call, read by position; a missing one reads
// as 0.
#pragma once

#include <cstdint>
#include <string_view>

#include "SlotDecoding.h"
#include "tolvane/NativeGateway.h"

namespace tolvane::game {

struct CallArgs {
    // Held by reference, so a CallArgs must not outlive the call it reads.
    const platform::NativeCallView &call;

    std::uint64_t Slot(std::uint32_t i) const { return i < call.argCount ? call.args[i] : 0; }
    std::int32_t Int(std::uint32_t i) const { return SlotInt(Slot(i)); }
    std::uint32_t Unsigned(std::uint32_t i) const { return SlotUnsigned(Slot(i)); }
    float Float(std::uint32_t i) const { return SlotFloat(Slot(i)); }
    bool Bool(std::uint32_t i) const { return Int(i) != 0; }
    template <typename T>
    T *Pointer(std::uint32_t i) const { return SlotPointer<T>(Slot(i)); }
    // A null pointer gives an empty view, because building a string_view from null is undefined.
    // Otherwise the text must end in a zero byte, and the view borrows the caller's memory rather
    // than copying it.
    std::string_view Text(std::uint32_t i) const {
        const char *text = Pointer<const char>(i);
        return text ? std::string_view(text) : std::string_view();
    }
};

}  // namespace tolvane::game
