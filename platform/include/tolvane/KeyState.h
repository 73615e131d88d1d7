// The live keyboard state behind GetAsyncKeyState. The game sets a key
// before it delivers the event, so a handler sees the state the event made.
#pragma once

namespace tolvane::platform {

void SetKeyDown(int virtualKey, bool down);
bool IsKeyDown(int virtualKey);
void ReleaseAllKeys();

}  // namespace tolvane::platform
