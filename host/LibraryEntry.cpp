#include "host/LibraryEntry.h"

#include "host/KeyboardHook.h"
#include "host/ScriptLoop.h"
#include "support/WriteLog.h"
#include "pyhost/PythonHost.h"

BOOL LibraryEntry(HMODULE module, DWORD reason) {
    switch (reason) {
    case kProcessAttach:
        WriteLog("Debug", "Attaching");
        scriptRegister(module, Vo3dEzeduze);
        RegisterKeyboardHook();
        break;
    case kProcessDetach:
        WriteLog("Debug", "Detaching");
        Py3kFinalize();
        scriptUnregister(module);
        UnregisterKeyboardHook();
        break;
    default:
        break;
    }
    return 1;
}
