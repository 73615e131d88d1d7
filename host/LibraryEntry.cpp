#include "host/LibraryEntry.h"

#include "host/KeyboardHook.h"
#include "host/ScriptLoop.h"
#include "support/WriteLog.h"
#include "pyhost/PythonHost.h"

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
            Py3kFinalize();
        scriptUnregister(module);
        UnregisterKeyboardHook();
        break;
    default:
        break;
    }
    return 1;
}
