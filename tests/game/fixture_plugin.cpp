// A plug-in for the game's own tests: it registers a script and a keyboard
// handler through the stand-in and writes what it sees to fixture.log in the
// game's directory, one line per event. Environment switches:
//   TVFIX_KEY_NATIVE=1   each key event calls GET_GAME_TIMER on the keyboard thread
//   TVFIX_RECURSE_KIB=N  the first turn recurses through N KiB of fiber stack
//   TVFIX_WAIT_MS=N      the script waits N ms of game time between turns
//   TVFIX_TEXT=1         the second turn draws a text and posts a notification
//   TVFIX_UNKNOWN=1      each turn also calls a hash that no native has
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "ScriptHookV.h"
#include "WindowsApi.h"
#include "tolvane/SimControl.h"

namespace {

std::mutex logMutex;
std::FILE *logFile = nullptr;
int fixtureModule;  // its address is this plug-in's module handle

void Log(const char *format, ...) __attribute__((format(printf, 1, 2)));
void Log(const char *format, ...) {
    std::lock_guard lock(logMutex);
    if (logFile == nullptr)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(logFile, format, args);
    va_end(args);
    std::fputc('\n', logFile);
    std::fflush(logFile);
}

long EnvNumber(const char *name) {
    const char *value = std::getenv(name);
    return value ? std::strtol(value, nullptr, 10) : 0;
}

UINT64 Call0(UINT64 hash) {
    nativeInit(hash);
    return nativeCall()[0];
}

constexpr UINT64 kPlayerPedId = 0xD80958FC74E988A6ULL;
constexpr UINT64 kGetGameTimer = 0x9CD27B0045628463ULL;
constexpr UINT64 kGetHashKey = 0xD24D37CC275948CCULL;
constexpr UINT64 kUnknownNative = 0x0123456789ABCDEFULL;

void CallText(UINT64 hash, const char *text) {
    nativeInit(hash);
    nativePush64(reinterpret_cast<UINT64>(text));
    nativeCall();
}

UINT64 FloatSlot(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void DrawTexts() {
    CallText(0x25FBB336DF1804CBULL, "STRING");  // _SET_TEXT_ENTRY
    CallText(0x6C188BE134E074AAULL, "Position ");  // _ADD_TEXT_COMPONENT_STRING
    nativeInit(0xE7DCB5B874BCD96EULL);  // ADD_TEXT_COMPONENT_FLOAT
    nativePush64(FloatSlot(1.5f));
    nativePush64(2);
    nativeCall();
    nativeInit(0xCD015E5BB0D96A57ULL);  // _DRAW_TEXT
    nativePush64(FloatSlot(0.5f));
    nativePush64(FloatSlot(0.1f));
    nativeCall();
    CallText(0x202709F4C58A0424ULL, "STRING");  // _SET_NOTIFICATION_TEXT_ENTRY
    CallText(0x6C188BE134E074AAULL, "Hello");
    nativeInit(0x2ED7843F8F801023ULL);  // _DRAW_NOTIFICATION
    nativePush64(0);
    nativePush64(1);
    Log("notification handle=%llu", static_cast<unsigned long long>(nativeCall()[0]));
}

// Touches every page of `kib` KiB of stack on the way down.
int Recurse(long kib) {
    volatile char page[1024];
    std::memset(const_cast<char *>(page), static_cast<int>(kib), sizeof page);
    return kib <= 1 ? page[0] : Recurse(kib - 1) + page[7];
}

void ScriptMain() {
    Log("script start thread=%u", GetCurrentThreadId());
    if (long kib = EnvNumber("TVFIX_RECURSE_KIB"))
        Log("recursed %ld KiB result=%d", kib, Recurse(kib));
    const DWORD wait = static_cast<DWORD>(EnvNumber("TVFIX_WAIT_MS"));
    const bool unknown = EnvNumber("TVFIX_UNKNOWN") != 0;
    const bool text = EnvNumber("TVFIX_TEXT") != 0;
    for (unsigned turn = 1;; ++turn) {
        if (unknown)
            Call0(kUnknownNative);
        if (text && turn == 2)
            DrawTexts();
        UINT64 ped = Call0(kPlayerPedId);
        nativeInit(kGetHashKey);
        nativePush64(reinterpret_cast<UINT64>("adder"));
        UINT64 adder = nativeCall()[0];
        Log("tick %u frame=%u ctrl=%d thread=%u ped=%llu adder=0x%08llX timer=%llu", turn, tvsim_frame(),
            (GetAsyncKeyState(0x11) & 0x8000) ? 1 : 0, GetCurrentThreadId(), static_cast<unsigned long long>(ped),
            static_cast<unsigned long long>(adder), static_cast<unsigned long long>(Call0(kGetGameTimer)));
        scriptWait(wait);
    }
}

void OnKey(DWORD key, WORD repeats, BYTE scanCode, BOOL isExtended, BOOL isWithAlt, BOOL wasDownBefore,
           BOOL isUpNow) {
    if (EnvNumber("TVFIX_KEY_NATIVE"))
        Call0(kGetGameTimer);
    Log("key vk=0x%02X repeats=%u scan=0x%02X ext=%d alt=%d was=%d up=%d async=%d frame=%u thread=%u", key, repeats,
        scanCode, isExtended, isWithAlt, wasDownBefore, isUpNow, (GetAsyncKeyState(static_cast<int>(key)) & 0x8000) ? 1 : 0,
        tvsim_frame(), GetCurrentThreadId());
}

HMODULE Module() { return reinterpret_cast<HMODULE>(&fixtureModule); }

__attribute__((constructor)) void Attach() {
    logFile = std::fopen("fixture.log", "w");
    Log("attach thread=%u version=%d", GetCurrentThreadId(), static_cast<int>(getGameVersion()));
    scriptRegister(Module(), &ScriptMain);
    keyboardHandlerRegister(&OnKey);
}

__attribute__((destructor)) void Detach() {
    Log("detach thread=%u", GetCurrentThreadId());
    scriptUnregister(Module());
    keyboardHandlerUnregister(&OnKey);
    std::lock_guard lock(logMutex);
    std::fclose(logFile);
    logFile = nullptr;
}

}  // namespace
