// Renders what the scripts drew in a frame into a PNG image: the world's
// lines, triangles and markers seen through the fixed camera, the HUD's
// feed, help text and subtitle, then the screen drawing in call order.
#pragma once

#include <string>

#include "picture/DrawRecords.h"
#include "picture/PictureSize.h"

namespace tolvane::game {

// Empty on success, else why the picture could not be written. A smaller
// size shows the same frame scaled down.
std::string WritePicture(const FrameDrawing &drawing, const std::string &path, int width = kFrameWidth,
                         int height = kFrameHeight);

}  // namespace tolvane::game
