// The two operating-system calls of the plug-in. On this platform they come
// from the platform layer's stand-in library (platform/winapi).
#pragma once

#include "ScriptHookV.h"

// Bit 15 is set while the key is down.
extern "C" short GetAsyncKeyState(int virtualKey);
extern "C" DWORD GetCurrentThreadId();
