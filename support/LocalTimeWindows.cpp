#include "support/LocalTime.h"

// The C runtime's form takes its arguments the other way round and returns
// an error number.
bool ToLocalTime(std::time_t when, std::tm &local) { return localtime_s(&local, &when) == 0; }
