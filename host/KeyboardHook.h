// The keyboard handler registered with ScriptHookV: two control chords, and
// every other event for the scripts.
#pragma once

#include "host/contract/ScriptHookV.h"

void HandleKeyboardEvent(DWORD key, WORD repeats, BYTE scanCode, BOOL isExtended, BOOL isWithAlt,
                         BOOL wasDownBefore, BOOL isUpNow);

void RegisterKeyboardHook();
void UnregisterKeyboardHook();
