// The ScriptHookV functions that the plug-in imports, with the parameter
// types the game's hook library declares them with. The C++ (decorated)
// names are the link contract, so these stay outside extern "C".
#pragma once

#include <cstdint>

// DWORD is part of three decorated names, so it must be the type that the
// hook library was built with: unsigned long under the Windows data model,
// where long has 32 bits. Elsewhere long is wider and the 32-bit type is
// unsigned int.
#if defined(_WIN32)
using DWORD = unsigned long;
#else
using DWORD = std::uint32_t;
#endif
static_assert(sizeof(DWORD) == 4);
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using BOOL = std::int32_t;
using UINT64 = std::uint64_t;
using PUINT64 = UINT64 *;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__ *;
using HMODULE = HINSTANCE;

enum eGameVersion : int {
    VER_1_0_335_2_STEAM,
    VER_1_0_335_2_NOSTEAM,
    VER_1_0_350_1_STEAM,
    VER_1_0_350_2_NOSTEAM,
    VER_SIZE,
    VER_UNK = -1
};

// GCC decorates C++ names its own way on Windows too, so there each import
// takes the name that the hook library exports, from ScriptHookVImports.tsv.
#if defined(_WIN32) && defined(__GNUC__)
#include "ScriptHookVDecoratedNames.h"
#define TOLVANE_IMPORT_NAME(function) __asm__("\"" TOLVANE_DECORATED_##function "\"")
#else
#define TOLVANE_IMPORT_NAME(function)
#endif

using KeyboardHandler = void (*)(DWORD key, WORD repeats, BYTE scanCode, BOOL isExtended,
                                 BOOL isWithAlt, BOOL wasDownBefore, BOOL isUpNow);

void scriptRegister(HMODULE module, void (*main)()) TOLVANE_IMPORT_NAME(scriptRegister);
void scriptUnregister(HMODULE module) TOLVANE_IMPORT_NAME(scriptUnregister);
void scriptWait(DWORD time) TOLVANE_IMPORT_NAME(scriptWait);
void keyboardHandlerRegister(KeyboardHandler handler) TOLVANE_IMPORT_NAME(keyboardHandlerRegister);
void keyboardHandlerUnregister(KeyboardHandler handler) TOLVANE_IMPORT_NAME(keyboardHandlerUnregister);
void nativeInit(UINT64 hash) TOLVANE_IMPORT_NAME(nativeInit);
void nativePush64(UINT64 value) TOLVANE_IMPORT_NAME(nativePush64);
PUINT64 nativeCall() TOLVANE_IMPORT_NAME(nativeCall);
eGameVersion getGameVersion() TOLVANE_IMPORT_NAME(getGameVersion);
