// The interpreter host: starts and stops the embedded interpreter and hands it
// the game's frames and key events. Every entry into Python is serialised
// with the others; each may be called from any thread.
#pragma once

#include <cstdint>

void Py3kInitialize();
void Py3kFinalize();
void DispatchTick();
void DispatchKey(std::uint32_t key, bool down, bool alt, bool ctrl, bool shift);
