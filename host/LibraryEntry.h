// The library entry, called the way the Windows loader calls a DLL's entry
// point: process attach after the library's static objects are constructed,
// process detach before they are destroyed.
#pragma once

#include "host/contract/ScriptHookV.h"

inline constexpr DWORD kProcessDetach = 0;
inline constexpr DWORD kProcessAttach = 1;
inline constexpr DWORD kThreadAttach = 2;
inline constexpr DWORD kThreadDetach = 3;

// Acts on process attach and detach only; always reports success. A detach
// while the process ends (Windows tells it by the entry's reserved argument)
// finds the other threads gone and the loader lock held: the interpreter is
// left to the system then, since shutting it down could wait for ever.
BOOL LibraryEntry(HMODULE module, DWORD reason, bool processExiting = false);
