// The game's answer to every native call: the world's reply, the warnings
// about calls that the real game would not survive, and the trace.
#pragma once

#include <cstdint>

#include "TraceWriter.h"
#include "picture/DrawRecords.h"

namespace tolvane::game {

// trace may be null. Installed before the plug-in loads, kept until exit.
void InstallNativeAnswers(TraceWriter *trace);
void FlushNativeTrace();
// What the scripts have drawn in this frame, and the HUD it shows.
FrameDrawing DrawingOfFrame(std::uint32_t frame);
// Calls after this are no longer traced; the writer may then be closed.
void StopNativeTrace();

}  // namespace tolvane::game
