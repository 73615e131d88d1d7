/*
 * Passes keyboard events to the scripts, except two chords that leave a request in PendingAction
 * instead. HandleKeyboardEvent only stores the request; the script loop carries it out, so the
 * interpreter is not shut down inside the keyboard handler.
 */
#include "host/KeyboardHook.h"

#include "host/PendingAction.h"
#include "host/contract/WindowsApi.h"
#include "support/WriteLog.h"
#include "pyhost/PythonHost.h"

namespace {

constexpr int kShiftKey = 0x10;
constexpr int kControlKey = 0x11;
constexpr DWORD kDeleteKey = 0x2E;
constexpr DWORD kF12Key = 0x7B;

// The live keyboard state, not the event's: Control must still be down when
// Delete or F12 comes up.
bool IsHeldNow(int virtualKey) {
    return (static_cast<unsigned short>(GetAsyncKeyState(virtualKey)) & 0x8000u) != 0;
}

}  // namespace

void HandleKeyboardEvent(DWORD key, WORD, BYTE, BOOL, BOOL isWithAlt, BOOL, BOOL isUpNow) {
    bool down = isUpNow == 0;
    bool alt = isWithAlt == 1;
    bool ctrl = IsHeldNow(kControlKey);
    bool shift = IsHeldNow(kShiftKey);
    // Acting on release gives one request per chord however long the key repeats. The press has
    // already gone to the scripts; only the release is withheld.
    if (ctrl && !down) {
        if (key == kDeleteKey) {
            PendingAction.store(kStopAction);
            WriteLog("Debug", "Stop action set");
            return;
        }
        if (key == kF12Key) {
            PendingAction.store(kRestartAction);
            WriteLog("Debug", "Restart action set");
            return;
        }
    }
    DispatchKey(key, down, alt, ctrl, shift);
}

void RegisterKeyboardHook() { keyboardHandlerRegister(HandleKeyboardEvent); }

void UnregisterKeyboardHook() { keyboardHandlerUnregister(HandleKeyboardEvent); }
