// Set by the scheduler around each switch into and out of a script fiber.
#pragma once

namespace tolvane::platform {

void EnterScriptFiber();
void LeaveScriptFiber();

}  // namespace tolvane::platform
