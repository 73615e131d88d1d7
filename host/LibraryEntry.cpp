#include "host/LibraryEntry.h"

#include "host/KeyboardHook.h"
#include "host/ScriptLoop.h"
#include "native/NativeGate.h"
#include "support/WriteLog.h"
#include "pyhost/PythonHost.h"

namespace {

// The unload runs the scripts' stop on the unloading thread, never on the
// script fiber: their natives are refused there.
void StopOffTheFiber() {
    native::NativesClosed = true;
    Py3kFinalize();
    native::NativesClosed = false;
}

}  // namespace

BOOL LibraryEntry(HMODULE module, DWORD reason, bool processExiting) {
    switch (reason) {
    case kProcessAttach:
        WriteLog("Debug", "Attaching");
        scriptRegister(module, Vo3dEzeduze);
        RegisterKeyboardHook();
        break;
    case kProcessDetach:
        WriteLog("Debug", "Detaching");
        if (processExiting)
            WriteLog("Debug", "Process exiting: interpreter left to the system");
        else
            StopOffTheFiber();
        scriptUnregister(module);
        UnregisterKeyboardHook();
        break;
    default:
        break;
    }
    return 1;
}
