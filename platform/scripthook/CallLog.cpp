#include "CallLog.h"

namespace tolvane::platform {
namespace {

constexpr std::uint64_t kCallCapacity = std::uint64_t{1} << 15;
// Room for every kept call at its largest, so slots never outlive their call.
constexpr std::uint64_t kSlotCapacity = kCallCapacity * kMaxArgumentSlots;

struct Entry {
    std::uint64_t hash;
    std::uint64_t firstSlot;  // position in the slot stream
    std::uint32_t slotCount;
    std::uint32_t frame;
    ThreadRole thread;
};

// Allocated at the first call and left uninitialised, so that only the
// pages actually written are ever resident. Never freed: a call made while
// the process exits must still find them.
Entry *entries = nullptr;
std::uint64_t *slots = nullptr;
std::uint64_t callTotal = 0;  // calls since the last clear
std::uint64_t slotTotal = 0;
// Scratch for KeptCall: a call's slots may wrap around the ring's end.
std::uint64_t readBack[kMaxArgumentSlots];

std::uint64_t FirstKept() { return callTotal > kCallCapacity ? callTotal - kCallCapacity : 0; }

}  // namespace

// Natives are called one at a time (the plug-in calls them under the
// interpreter lock), so the log takes no lock of its own.
void RecordCall(const NativeCallView &call) {
    if (!entries) {
        entries = new Entry[kCallCapacity];
        slots = new std::uint64_t[kSlotCapacity];
    }
    Entry &entry = entries[callTotal % kCallCapacity];
    entry.hash = call.hash;
    entry.firstSlot = slotTotal;
    entry.slotCount = call.argCount;
    entry.frame = call.frame;
    entry.thread = call.thread;
    for (std::uint32_t i = 0; i < call.argCount; ++i)
        slots[(slotTotal + i) % kSlotCapacity] = call.args[i];
    slotTotal += call.argCount;
    ++callTotal;
}

std::size_t KeptCallCount() { return entries ? static_cast<std::size_t>(callTotal - FirstKept()) : 0; }

std::uint64_t DroppedCallCount() { return entries ? FirstKept() : 0; }

bool KeptCall(std::size_t index, NativeCallView &call) {
    if (!entries)
        return false;
    const std::uint64_t position = FirstKept() + index;
    if (position >= callTotal)
        return false;
    const Entry &entry = entries[position % kCallCapacity];
    for (std::uint32_t i = 0; i < entry.slotCount; ++i)
        readBack[i] = slots[(entry.firstSlot + i) % kSlotCapacity];
    call = NativeCallView{entry.hash, readBack, entry.slotCount, entry.thread, entry.frame};
    return true;
}

void ClearCalls() {
    callTotal = 0;
    slotTotal = 0;
}

}  // namespace tolvane::platform
