// The record of native calls that tests read back. It keeps the most recent
// calls in two rings (calls, and their argument slots) so that a long run or
// a benchmark uses bounded memory and never allocates per call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tolvane/NativeGateway.h"

namespace tolvane::platform {

void RecordCall(const NativeCallView &call);

std::size_t KeptCallCount();
std::uint64_t DroppedCallCount();
// index 0 is the oldest call kept; false when out of range.
bool KeptCall(std::size_t index, NativeCallView &call);
void ClearCalls();

}  // namespace tolvane::platform
