// Text in pictures: the game's fonts stood in for by DejaVu faces, its text
// scale, its colour and newline tokens (~r~, ~n~, ...), and wrapping within
// the text's wrap range. Lengths are pixels of the full-size frame.
#pragma once

#include <cairo.h>

#include <string>

#include "picture/DrawRecords.h"

namespace tolvane::game {

struct TextExtent {
    double width = 0, height = 0;
    int lines = 0;
};

class PictureText {
public:
    // Loads the fonts once per process; empty on success, else why not.
    static std::string LoadFonts();

    // The height of one line of text at this scale.
    static double LineHeight(float scale);

    // Lays the text out at (x, y) as the style aligns it (the top of the first
    // line), paints it when paint is set, and returns the size it takes.
    static TextExtent Draw(cairo_t *cr, const std::string &text, const TextStyle &style, double x, double y,
                           bool paint = true);

    // The same layout without a picture, for the natives that measure text.
    static TextExtent Measure(const std::string &text, const TextStyle &style, double x);

    // The fraction of the frame's height that one line takes at scale 1.
    static constexpr double kLineHeightPerScale = 0.07;
};

}  // namespace tolvane::game
