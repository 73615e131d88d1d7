#include <unistd.h>

#include "WindowsApi.h"

// The kernel's id of the calling thread, as the log shows it after "@".
DWORD GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }
