/*
 * Holds the shared control request, which starts out as none.
 */
#include "host/PendingAction.h"

std::atomic<std::int32_t> PendingAction{kNoAction};
