// Local time of a calendar time, thread-safe; each platform's C library
// names the reentrant call differently.
#pragma once

#include <ctime>

bool ToLocalTime(std::time_t when, std::tm &local);
