#include <mutex>
#include <string>

#include "support/WriteLog.h"
#include "pyhost/HostState.h"
#include "pyhost/InterpreterSymbols.h"
#include "pyhost/NativeModuleTable.h"
#include "pyhost/PythonHost.h"
#include "pyhost/ScriptFolder.h"
#include "pyhost/ScriptPackage.h"
#include "pyhost/SearchPath.h"
#include "pyhost/ThreadingModule.h"

namespace {

// Runs with the interpreter lock held, from the fresh interpreter's start.
// threading comes after the search path is set and before any script code.
bool PrepareAndStartScripts() {
    return UseScriptFolder() && ImportThreadingHere() && StartScriptPackage();
}

}  // namespace

void Py3kInitialize() {
    std::lock_guard<EntryMutex> entry(EntryLock);
    WriteLog("Debug", "Py3kInitialize called");
    if (Py_IsInitialized()) {
        WriteLog("Debug", "Already initialised");
        return;
    }
    WriteLog("Debug", "Creating module _gta_native");
    if (!RegisterNativeModules()) {
        WriteLog("Error", "Could not extend built-in modules table");
        return;
    }
    WriteLog("Debug", (std::string("Python ") + Py_GetVersion()).c_str());
    std::string path;
    if (!InterpreterSearchPath(&path)) {
        WriteLog("Error", "Could not retrieve path");
        return;
    }
    WriteLog("Debug", ("Path: " + path).c_str());
    WriteLog("Debug", "Initialising");
    ShareInterpreterSymbols();
    Py_InitializeEx(0);
    WriteLog("Debug", "Initialised");
    // The interpreter lock exists and is held by this thread from the start
    // on; PyEval_InitThreads has nothing left to do.
    WriteLog("Debug", "Initialising and acquiring GIL");
    if (!PrepareAndStartScripts()) {
        ReleaseEntryPoints();
        RestoreThreadingModule();
        Py_Finalize();
        return;
    }
    WriteLog("Debug", "Releasing GIL");
    SavedThreadState = PyEval_SaveThread();
}
