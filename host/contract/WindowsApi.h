// The two operating-system calls of the plug-in. On Windows they come from the
// system; elsewhere from the platform layer's stand-in library
// (platform/winapi), declared as the system declares them.
#pragma once

#include "ScriptHookV.h"

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
// Bit 15 is set while the key is down.
extern "C" short GetAsyncKeyState(int virtualKey);
extern "C" DWORD GetCurrentThreadId();
#endif
