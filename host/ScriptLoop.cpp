#include "host/ScriptLoop.h"

#include <string>

#include "host/PendingAction.h"
#include "host/contract/ScriptHookV.h"
#include "host/Versions.h"
#include "support/WriteLog.h"
#include "pyhost/PythonHost.h"

namespace {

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

}  // namespace

void Vo3dEzeduze() {
    WriteLog("Debug", "Vo3dEzeduze called");
    WriteLog("Debug", (std::string("Version: ") + PluginVersion).c_str());
    WriteLog("Debug", (std::string("Game Version: ") + GameVersionName(getGameVersion())).c_str());
    // An interpreter that an earlier run of this function left running.
    Py3kFinalize();
    Py3kInitialize();
    WriteLog("Debug", "Entering main loop");
    for (;;) {
        CarryOutTurn();
        scriptWait(0);
    }
}
