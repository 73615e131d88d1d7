/*
 * Fills the caller's own tm, so threads share no result.
 */
#include "support/LocalTime.h"

bool ToLocalTime(std::time_t when, std::tm &local) { return localtime_r(&when, &local) != nullptr; }
