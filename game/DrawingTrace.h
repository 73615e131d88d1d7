// What a frame drew, as the trace's record of that frame: the screen draws
// in call order, the markers and shapes in the world, and the HUD's texts.
#pragma once

#include <cstdint>
#include <string>

#include "picture/DrawRecords.h"

namespace tolvane::game {

// False when the frame shows nothing: the trace then gets no record.
bool ShowsAnything(const FrameDrawing &drawing);
// One JSON object, without its line end.
std::string DrawingTraceRecord(const FrameDrawing &drawing);

}  // namespace tolvane::game
