#include "host/ScriptLoop.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <string>

#include "host/PendingAction.h"
#include "host/Versions.h"
#include "host/contract/ScriptHookV.h"
#include "pyhost/PythonHost.h"
#include "support/ScriptFiber.h"
#include "support/WriteLog.h"

namespace {

// The hook decides how large its script fibers' stacks are, and a script
// that recurses to the interpreter's limit through the interpreter's own C
// code needs close to a mebibyte of it. The Python side therefore runs on a
// fiber of the plug-in's own, whose stack does not depend on the hook's
// choice; only the pages that are used are committed.
constexpr std::size_t kInterpreterStackSize = std::size_t{16} << 20;

void CarryOutTurn() {
    switch (PendingAction.load()) {
    case kStopAction:
        WriteLog("Debug", "Enforcing stop");
        Py3kFinalize();
        // A request that came while this one was carried out is dropped.
        PendingAction.store(kNoAction);
        break;
    case kRestartAction:
        WriteLog("Debug", "Reloading");
        Py3kFinalize();
        Py3kInitialize();
        PendingAction.store(kNoAction);
        break;
    default:
        DispatchTick();
        break;
    }
}

void StartPythonSide() {
    WriteLog("Debug", (std::string("Version: ") + PluginVersion).c_str());
    WriteLog("Debug", (std::string("Game Version: ") + GameVersionName(getGameVersion())).c_str());
    // An interpreter that an earlier run of Vo3dEzeduze left running.
    Py3kFinalize();
    Py3kInitialize();
    WriteLog("Debug", "Entering main loop");
}

// The interpreter's fiber: one turn each time the script fiber resumes it.
void InterpreterFiberMain() {
    StartPythonSide();
    for (;;) {
        CarryOutTurn();
        tolvane::ScriptFiber::Current()->Yield();
    }
}

// The fiber of the latest run of Vo3dEzeduze; an earlier one is never
// resumed again.
std::unique_ptr<tolvane::ScriptFiber> InterpreterFiber;

}  // namespace

void Vo3dEzeduze() {
    WriteLog("Debug", "Vo3dEzeduze called");
    try {
        InterpreterFiber = std::make_unique<tolvane::ScriptFiber>(&InterpreterFiberMain, kInterpreterStackSize);
    } catch (const std::exception &) {
        InterpreterFiber.reset();
    }
    if (InterpreterFiber == nullptr) {
        // Without a fiber of its own the Python side runs on the hook's stack.
        WriteLog("Error", "Could not create the interpreter fiber");
        StartPythonSide();
        for (;;) {
            CarryOutTurn();
            scriptWait(0);
        }
    }
    tolvane::ScriptFiber *fiber = InterpreterFiber.get();
    for (;;) {
        fiber->Resume();
        scriptWait(0);
    }
}
