/*
 * Forwards a flat set of functions to the override table, the call log and the frame clock, and
 * keeps no state of its own. Each query by index looks its call up afresh, and a failed lookup
 * comes back as a fixed value: -1 for the thread, 0 for the others.
 */
#include "tolvane/SimControl.h"

#include <algorithm>

#include "CallLog.h"
#include "ResultOverrides.h"
#include "tolvane/ScriptScheduler.h"

using namespace tolvane::platform;

int tvsim_set_result(std::uint64_t hash, const void *data, std::size_t len) {
    return SetResultOverride(hash, data, len) ? 0 : -1;
}

void tvsim_clear_result(std::uint64_t hash) { ClearResultOverride(hash); }
void tvsim_clear_all_results() { ClearAllResultOverrides(); }

std::size_t tvsim_call_count() { return KeptCallCount(); }
std::uint64_t tvsim_calls_dropped() { return DroppedCallCount(); }

std::uint64_t tvsim_call_hash(std::size_t index) {
    NativeCallView call{};
    return KeptCall(index, call) ? call.hash : 0;
}

std::size_t tvsim_call_slot_count(std::size_t index) {
    NativeCallView call{};
    return KeptCall(index, call) ? call.argCount : 0;
}

std::size_t tvsim_call_slots(std::size_t index, std::uint64_t *out, std::size_t max) {
    NativeCallView call{};
    if (!KeptCall(index, call))
        return 0;
    // Copies at most max slots but returns the full count: with argCount 5 and max 2, two are
    // written and 5 comes back, which shows the caller that its buffer was short.
    std::copy_n(call.args, std::min<std::size_t>(max, call.argCount), out);
    return call.argCount;
}

int tvsim_call_thread(std::size_t index) {
    NativeCallView call{};
    return KeptCall(index, call) ? static_cast<int>(call.thread) : -1;
}

std::uint32_t tvsim_call_frame(std::size_t index) {
    NativeCallView call{};
    return KeptCall(index, call) ? call.frame : 0;
}

void tvsim_clear_calls() { ClearCalls(); }

std::uint32_t tvsim_frame() { return CurrentFrame(); }
