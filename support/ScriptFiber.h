// A script's own stack and context on the thread that resumes it. Each
// platform keeps its fiber in a file of its own with the same interface.
#pragma once

#if defined(_WIN32)
#include "support/ScriptFiberWindows.h"
#else
#include "support/ScriptFiberLinux.h"
#endif
