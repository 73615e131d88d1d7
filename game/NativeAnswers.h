// The game's answer to every native call: the drawing's and the world's
// reply, the warnings about calls that the real game would not survive, the
// count of natives that nothing models, and the trace.
#pragma once

#include <cstdint>
#include <mutex>

#include "TraceWriter.h"
#include "UnmodelledNatives.h"
#include "World.h"
#include "picture/DrawRecords.h"

namespace tolvane::game {

// trace may be null. Installed before the plug-in loads, kept until exit.
void InstallNativeAnswers(TraceWriter *trace);
// Before each frame's scripts run.
void BeginNativeFrame(std::uint32_t frame, std::uint64_t gameTimeMs);
// After each frame's scripts: the trace's record of what the frame drew.
void EndNativeFrame(std::uint32_t frame);
void FlushNativeTrace();
// What the scripts have drawn in this frame, and the HUD it shows.
FrameDrawing DrawingOfFrame(std::uint32_t frame);
// Lists the natives that nothing modelled on standard error and in the trace.
void ReportUnmodelledNatives(std::uint32_t frame);
// Calls after this are no longer traced; the writer may then be closed.
void StopNativeTrace();

// The world under the lock that native calls take, for gamesim's controls.
struct WorldAccess {
    std::unique_lock<std::mutex> lock;
    World *world = nullptr;  // null before InstallNativeAnswers
    const UnmodelledNatives *unmodelled = nullptr;
};
WorldAccess AccessWorld();

}  // namespace tolvane::game
