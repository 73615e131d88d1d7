#include "pyhost/TurnClock.h"

#include <time.h>

// The coarse reading of CLOCK_MONOTONIC: the time of the kernel's last tick
// (a few ms old at most), ample for a bound of seconds and a frame budget of
// tens of ms, and about a fifth of the cost of a full reading.
_PyTime_t TurnClock() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<_PyTime_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
