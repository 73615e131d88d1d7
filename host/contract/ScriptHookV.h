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

using KeyboardHandler = void (*)(DWORD key, WORD repeats, BYTE scanCode, BOOL isExtended,
                                 BOOL isWithAlt, BOOL wasDownBefore, BOOL isUpNow);

void scriptRegister(HMODULE module, void (*main)());
void scriptUnregister(HMODULE module);
void scriptWait(DWORD time);
void keyboardHandlerRegister(KeyboardHandler handler);
void keyboardHandlerUnregister(KeyboardHandler handler);
void nativeInit(UINT64 hash);
void nativePush64(UINT64 value);
PUINT64 nativeCall();
eGameVersion getGameVersion();
