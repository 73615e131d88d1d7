// What the scripts drew, as plain records: the screen drawing of one frame in
// call order, the markers, lines and triangles placed in the world, and the
// parts of the HUD that outlive a frame (the notification feed, help text,
// subtitle). Screen positions are fractions of the frame, 0..1 from the top
// left corner.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tolvane::game {

struct Colour {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Colour &) const = default;
};

enum class TextAlign { Left, Centre, Right };

// The text settings that the next drawn text uses; the game resets them after
// each text.
struct TextStyle {
    std::int32_t font = 0;
    float scale = 1.0f;  // the second value of SET_TEXT_SCALE, the one that sizes the glyphs
    Colour colour;
    TextAlign align = TextAlign::Left;
    float wrapStart = 0.0f, wrapEnd = 1.0f;
    bool outline = false;
    bool shadow = false;
    bool operator==(const TextStyle &) const = default;
};

struct TextDraw {
    std::string text;
    float x = 0, y = 0;  // the top of the first line; its left end, centre or right end by align
    TextStyle style;
};

// DRAW_RECT and DRAW_SPRITE place the centre.
struct RectDraw {
    float x = 0, y = 0, width = 0, height = 0;
    Colour colour;
};

struct SpriteDraw {
    std::string dictionary, name;
    float x = 0, y = 0, width = 0, height = 0;
    float heading = 0;  // degrees, clockwise on screen
    Colour colour;
};

using ScreenDraw = std::variant<TextDraw, RectDraw, SpriteDraw>;

struct MarkerDraw {
    std::int32_t type = 0;
    float x = 0, y = 0, z = 0;
    float scaleX = 1, scaleY = 1, scaleZ = 1;
    Colour colour;
};

struct WorldPoint {
    float x = 0, y = 0, z = 0;
};

// A line or a filled triangle in the world (DRAW_LINE, DRAW_POLY; DRAW_BOX
// becomes its twelve edges).
struct WorldShape {
    bool filled = false;  // a triangle a-b-c, else the line a-b
    WorldPoint a, b, c;
    Colour colour;
};

struct FeedPost {
    std::int32_t handle = 0;
    std::string text;
    std::uint64_t postedAt = 0;  // game time, ms
};

// Everything one picture shows.
struct FrameDrawing {
    std::uint32_t frame = 0;
    std::vector<ScreenDraw> screen;  // in call order: later draws cover earlier ones
    std::vector<MarkerDraw> markers;
    std::vector<WorldShape> shapes;
    std::vector<FeedPost> feed;      // oldest first
    std::string help;                // empty when none is shown
    std::string subtitle;            // empty when none is shown
    WorldPoint player;               // the fixed camera looks at it
};

}  // namespace tolvane::game
