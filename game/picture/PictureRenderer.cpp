/*
 * Draws one frame back to front onto a cairo image and encodes it as PNG through a C file stream.
 * WritePicture sets a scale once, so every helper works in 1920 by 1080 frame units whatever the
 * output size. World items pass through FixedCamera::Project, which yields frame fractions and a
 * size per metre, and are skipped when it returns nothing; HUD and screen items start from
 * fractions directly. Text goes through PictureText::Draw, often once to measure and again to
 * paint. Helpers share the context's path and pen state, so each sets the colour it needs before
 * painting.
 */
#include "picture/PictureRenderer.h"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <type_traits>

#include "picture/FixedCamera.h"
#include "picture/PictureText.h"

namespace tolvane::game {
namespace {

struct SurfaceRelease {
    void operator()(cairo_surface_t *surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t *cr) const { cairo_destroy(cr); }
};
// Closes the file on the early error returns, where the result of fclose no longer matters. The
// success path releases the pointer and checks fclose itself.
struct FileClose {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

// Turns 0..255 channels into cairo's 0..1. The factor multiplies the colour's own alpha rather
// than replacing it: alpha 200 with factor 0.5 gives about 0.39.
void SetColour(cairo_t *cr, Colour colour, double alphaFactor = 1.0) {
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, colour.a / 255.0 * alphaFactor);
}

// X and Y give frame units, not output pixels: X(0.5) is 960 even in a picture 960 pixels wide,
// because the context's scale does the rest. They serve for lengths as well as positions.
double X(float fraction) { return fraction * kFrameWidth; }
double Y(float fraction) { return fraction * kFrameHeight; }

// A sky above the horizon, the ground below it, and a grid on the ground
// every five metres around the player, so that markers have a place.
void DrawWorld(cairo_t *cr, const FixedCamera &camera, WorldPoint player) {
    // The gradient spans the full frame height and cairo_paint covers the whole surface, so this
    // has to come before all other drawing.
    cairo_pattern_t *sky = cairo_pattern_create_linear(0, 0, 0, kFrameHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.20, 0.25, 0.31);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.13, 0.15, 0.17);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    const float ground = player.z - 1.0f;  // the player's position is its middle
    cairo_set_source_rgba(cr, 0.55, 0.62, 0.68, 0.18);
    cairo_set_line_width(cr, 1.5);
    constexpr int kCells = 12;
    constexpr float kCell = 5.0f;
    // Only adds to the current path. The single stroke after both loops draws the whole grid at
    // once, so the translucent lines do not get brighter where they cross. A line is dropped whole
    // when either end cannot be projected.
    auto line = [&](WorldPoint from, WorldPoint to) {
        auto a = camera.Project(from), b = camera.Project(to);
        if (!a || !b)
            return;
        cairo_move_to(cr, X(a->x), Y(a->y));
        cairo_line_to(cr, X(b->x), Y(b->y));
    };
    // The near edge lies two metres north of the camera, eight south of the player, so that the
    // lines' near ends are in front of it. The far edge is 12 * 5 * 2 = 120 metres north of the
    // player.
    const float nearY = player.y - FixedCamera::kBehind + 2.0f, farY = player.y + kCells * kCell * 2;
    for (int i = -kCells; i <= kCells; ++i) {
        const float x = player.x + static_cast<float>(i) * kCell;
        line({x, nearY, ground}, {x, farY, ground});
    }
    // Rows sit on world multiples of five metres: with the player at y = 104, nearY is 96 and the
    // first row is at 100. The columns above are counted from the player's own x instead.
    for (float y = std::ceil(nearY / kCell) * kCell; y <= farY; y += kCell)
        line({player.x - kCells * kCell, y, ground}, {player.x + kCells * kCell, y, ground});
    cairo_stroke(cr);

    // The player: a small figure standing on its shadow.
    if (auto feet = camera.Project({player.x, player.y, ground})) {
        // Here m is one metre in frame units at the depth of the feet, so the figure's measures
        // below read as metres.
        const double m = feet->heightPerMetre * kFrameHeight, x = X(feet->x), y = Y(feet->y);
        // A unit circle under an uneven scale becomes the flattened shadow. Restoring drops the
        // scale but keeps the path, which is not part of cairo's saved state, so the fill can
        // follow.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.45 * m, 0.45 * m * camera.GroundFlattening());
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.93, 0.93, 0.93, 0.45);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 0.32 * m);
        // With round caps of radius 0.16 the body reaches from 0.09 to 1.51 metres above the feet,
        // where it meets the head, whose top is at 1.81.
        cairo_move_to(cr, x, y - 0.25 * m);
        cairo_line_to(cr, x, y - 1.35 * m);
        cairo_stroke(cr);
        cairo_arc(cr, x, y - 1.65 * m, 0.16 * m, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
}

// Centres the text on (x, y) in both directions. The alignment handles x; for y a first pass
// without painting yields the height, and half of it is taken off the top.
void Label(cairo_t *cr, const std::string &text, double x, double y, Colour colour, float scale = 0.3f) {
    TextStyle style;
    style.scale = scale;
    style.colour = colour;
    style.align = TextAlign::Centre;
    style.outline = true;
    const TextExtent extent = PictureText::Draw(cr, text, style, x, 0, false);
    PictureText::Draw(cr, text, style, x, y - extent.height / 2);
}

// Marker types by the symbol that stands for them.
enum class Symbol { Cone, Ring, Cylinder, Chevron, Sphere, Number, Other };

// Types 10 to 19 show a digit, the type less ten, so 15 is drawn as "5". A type without a symbol
// of its own becomes Other, which prints the type number in a diamond.
Symbol SymbolOf(std::int32_t type) {
    switch (type) {
    case 0: return Symbol::Cone;
    case 1: return Symbol::Cylinder;
    case 2: case 3: case 20: case 21: case 22: return Symbol::Chevron;
    case 6: case 23: case 25: case 26: case 27: return Symbol::Ring;
    case 28: return Symbol::Sphere;
    default: return type >= 10 && type <= 19 ? Symbol::Number : Symbol::Other;
    }
}

void DrawMarker(cairo_t *cr, const FixedCamera &camera, const MarkerDraw &marker) {
    const auto at = camera.Project({marker.x, marker.y, marker.z});
    if (!at)
        return;
    const double perMetre = at->heightPerMetre * kFrameHeight;
    // The scale may be negative, so its size alone counts, and six units is the least, to keep
    // distant markers visible. At 40 units per metre a scale of 2 gives 80, while 0.05 would give
    // 2 and is raised to 6.
    const double w = std::max(6.0, std::abs(marker.scaleX) * perMetre);
    const double h = std::max(6.0, std::abs(marker.scaleZ) * perMetre);
    const double x = X(at->x), y = Y(at->y);
    const double flat = camera.GroundFlattening();
    cairo_save(cr);
    cairo_set_line_width(cr, std::max(2.0, w / 16));
    switch (SymbolOf(marker.type)) {
    case Symbol::Cone:
        // The cone stands on its tip: the flat edge is h above the marker's position and the point
        // touches it.
        cairo_move_to(cr, x - w / 2, y - h);
        cairo_line_to(cr, x + w / 2, y - h);
        cairo_line_to(cr, x, y);
        cairo_close_path(cr);
        SetColour(cr, marker.colour);
        cairo_fill(cr);
        break;
    case Symbol::Cylinder:
        // The body is a half-transparent rectangle; falling through then adds the ring around its
        // foot in the full colour.
        cairo_rectangle(cr, x - w / 2, y - h, w, h);
        SetColour(cr, marker.colour, 0.5);
        cairo_fill(cr);
        [[fallthrough]];
    case Symbol::Ring:
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The vertical scale is kept at one or more because a zero scale makes cairo's matrix
        // singular, an error that stops all later drawing on the context. The inner restore comes
        // before the stroke so that the pen is not flattened with the circle.
        cairo_scale(cr, w / 2, std::max(1.0, w / 2 * flat));
        cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(cr);
        SetColour(cr, marker.colour);
        cairo_stroke(cr);
        break;
    case Symbol::Chevron:
        cairo_move_to(cr, x - w / 2, y);
        cairo_line_to(cr, x, y - h / 2);
        cairo_line_to(cr, x + w / 2, y);
        SetColour(cr, marker.colour);
        cairo_set_line_width(cr, std::max(3.0, w / 6));
        cairo_stroke(cr);
        break;
    case Symbol::Sphere:
        cairo_arc(cr, x, y, w / 2, 0, 2 * std::numbers::pi);
        SetColour(cr, marker.colour);
        cairo_fill(cr);
        break;
    case Symbol::Number:
        // The digit's text scale grows with the marker's height: 60 units give a scale of 1.
        Label(cr, std::to_string(marker.type - 10), x, y, marker.colour, static_cast<float>(h / 60));
        break;
    case Symbol::Other:
        cairo_move_to(cr, x, y - w / 2);
        cairo_line_to(cr, x + w / 2, y);
        cairo_line_to(cr, x, y + w / 2);
        cairo_line_to(cr, x - w / 2, y);
        cairo_close_path(cr);
        SetColour(cr, marker.colour);
        cairo_stroke(cr);
        Label(cr, std::to_string(marker.type), x, y, marker.colour, 0.3f);
        break;
    }
    // Undoes the line width set for this marker, so that it does not reach whatever is drawn next.
    cairo_restore(cr);
}

// Lines and triangles in the world; one with a point behind the camera is
// left out.
void DrawShapes(cairo_t *cr, const FixedCamera &camera, const std::vector<WorldShape> &shapes) {
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const WorldShape &shape : shapes) {
        const auto a = camera.Project(shape.a), b = camera.Project(shape.b);
        // A line has no third point to test, so a stands in for it and one check serves both kinds
        // of shape.
        const auto c = shape.filled ? camera.Project(shape.c) : a;
        if (!a || !b || !c)
            continue;
        cairo_move_to(cr, X(a->x), Y(a->y));
        cairo_line_to(cr, X(b->x), Y(b->y));
        SetColour(cr, shape.colour);
        if (shape.filled) {
            cairo_line_to(cr, X(c->x), Y(c->y));
            cairo_close_path(cr);
            cairo_fill(cr);
        } else {
            cairo_stroke(cr);
        }
    }
}

void DrawMarkers(cairo_t *cr, const FixedCamera &camera, const std::vector<MarkerDraw> &markers) {
    // The farthest first, so that nearer ones cover them.
    std::vector<const MarkerDraw *> order;
    for (const MarkerDraw &marker : markers)
        order.push_back(&marker);
    // The camera looks north, so a larger y is farther away. The sort is stable: markers at the
    // same y keep their drawing order, and the later one covers the earlier.
    std::stable_sort(order.begin(), order.end(),
                     [](const MarkerDraw *a, const MarkerDraw *b) { return a->y > b->y; });
    for (const MarkerDraw *marker : order)
        DrawMarker(cr, camera, *marker);
}

// A box of text on a dark panel, as the HUD shows its messages.
TextExtent Panel(cairo_t *cr, const std::string &text, double left, double top, double width, float scale,
                 bool paint) {
    constexpr double kPad = 12;
    TextStyle style;
    style.scale = scale;
    // The style wants its wrap range as frame fractions, so the padded edges are divided back. A
    // panel at left 24 and 307.2 wide wraps its text between 36 and 319.2, which leaves 283.2 for
    // a line.
    style.wrapStart = static_cast<float>((left + kPad) / kFrameWidth);
    style.wrapEnd = static_cast<float>((left + width - kPad) / kFrameWidth);
    // The panel's height depends on how many lines the text wraps into, and the panel must be
    // painted beneath the text, so the text is measured first.
    const TextExtent extent = PictureText::Draw(cr, text, style, left + kPad, top + kPad, false);
    const double height = extent.height + 2 * kPad;
    if (paint) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
        cairo_rectangle(cr, left, top, width, height);
        cairo_fill(cr);
        PictureText::Draw(cr, text, style, left + kPad, top + kPad);
    }
    // The size is the same whether or not anything was painted, which lets DrawHud measure a post
    // before placing it.
    return {width, height};
}

// The feed stacks upwards above the minimap, the newest at the bottom; help
// text sits in the top left corner and subtitles above the bottom edge.
void DrawHud(cairo_t *cr, const FrameDrawing &drawing) {
    double bottom = Y(0.78f);
    for (auto post = drawing.feed.rbegin(); post != drawing.feed.rend(); ++post) {
        // A post grows upwards from bottom, so its height is needed before its top is known.
        // Starting at 842.4, a post 50 high has its top at 792.4, and the next one ends six units
        // above that, at 786.4.
        const double height = Panel(cr, post->text, X(0.0125f), 0, X(0.16f), 0.35f, false).height;
        bottom -= height;
        Panel(cr, post->text, X(0.0125f), bottom, X(0.16f), 0.35f, true);
        bottom -= 6;
    }
    if (!drawing.help.empty())
        Panel(cr, drawing.help, X(0.0125f), Y(0.0125f), X(0.22f), 0.38f, true);
    if (!drawing.subtitle.empty()) {
        TextStyle style;
        style.scale = 0.45f;
        style.align = TextAlign::Centre;
        style.wrapStart = 0.2f;
        style.wrapEnd = 0.8f;
        style.shadow = style.outline = true;
        // The last line ends at 0.93 of the frame's height, so a longer subtitle grows upwards and
        // its lower edge stays put.
        const TextExtent extent = PictureText::Draw(cr, drawing.subtitle, style, X(0.5f), 0, false);
        PictureText::Draw(cr, drawing.subtitle, style, X(0.5f), Y(0.93f) - extent.height);
    }
}

void DrawRect(cairo_t *cr, const RectDraw &rect) {
    // A rectangle's x and y are its centre, while cairo wants the top left corner.
    cairo_rectangle(cr, X(rect.x - rect.width / 2), Y(rect.y - rect.height / 2), X(rect.width), Y(rect.height));
    SetColour(cr, rect.colour);
    cairo_fill(cr);
}

// A sprite's texture is not available: it shows as a box in its tint with
// the texture's name.
void DrawSprite(cairo_t *cr, const SpriteDraw &sprite) {
    const double w = X(sprite.width), h = Y(sprite.height);
    cairo_save(cr);
    // Moving the origin to the sprite's centre first makes the rotation turn the box about its own
    // middle. The heading is in degrees, and positive values turn clockwise because y runs down.
    cairo_translate(cr, X(sprite.x), Y(sprite.y));
    cairo_rotate(cr, sprite.heading * std::numbers::pi / 180.0);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    SetColour(cr, sprite.colour, 0.35);
    // Keeps the box's path after the fill, so that the border stroke can use it again.
    cairo_fill_preserve(cr);
    SetColour(cr, sprite.colour);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, -w / 2, -h / 2);
    cairo_line_to(cr, w / 2, h / 2);
    cairo_move_to(cr, w / 2, -h / 2);
    cairo_line_to(cr, -w / 2, h / 2);
    SetColour(cr, sprite.colour, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Drawn before the restore, so the name is centred on the sprite and turns with it.
    Label(cr, sprite.dictionary + "/" + sprite.name, 0, 0, Colour{}, 0.25f);
    cairo_restore(cr);
}

void DrawScreen(cairo_t *cr, const std::vector<ScreenDraw> &screen) {
    for (const ScreenDraw &draw : screen)
        std::visit(
            [cr](const auto &item) {
                using Item = std::decay_t<decltype(item)>;
                // The branches are chosen at compile time for each record type. The last one takes
                // whatever is neither text nor rectangle, so a new kind of record needs a branch
                // before it.
                if constexpr (std::is_same_v<Item, TextDraw>)
                    PictureText::Draw(cr, item.text, item.style, X(item.x), Y(item.y));
                else if constexpr (std::is_same_v<Item, RectDraw>)
                    DrawRect(cr, item);
                else
                    DrawSprite(cr, item);
            },
            draw);
}

// Cairo calls this for each piece of the PNG. A short write counts as a failure, which makes cairo
// give up and return an error to WritePicture.
cairo_status_t WriteToFile(void *file, const unsigned char *data, unsigned int length) {
    return std::fwrite(data, 1, length, static_cast<std::FILE *>(file)) == length ? CAIRO_STATUS_SUCCESS
                                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

std::string WritePicture(const FrameDrawing &drawing, const std::string &path, int width, int height) {
    if (width <= 0 || height <= 0)
        return "the picture has no pixels";
    // PictureText::Draw draws nothing when the fonts failed to load, so without this check the
    // picture would be written with its text missing and no error.
    if (std::string error = PictureText::LoadFonts(); !error.empty())
        return error;
    std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    // Neither creation is checked here: cairo returns an object in an error state instead of null,
    // and that error carries over to the context, where the status check after drawing finds it.
    std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
    cairo_t *cr = context.get();
    // From here on units are those of the full frame. At 960 by 540 both factors are 0.5; a size
    // of another shape stretches the picture.
    cairo_scale(cr, static_cast<double>(width) / kFrameWidth, static_cast<double>(height) / kFrameHeight);

    const FixedCamera camera(drawing.player);
    DrawWorld(cr, camera, drawing.player);
    DrawShapes(cr, camera, drawing.shapes);
    DrawMarkers(cr, camera, drawing.markers);
    DrawHud(cr, drawing);
    DrawScreen(cr, drawing.screen);
    // A cairo context keeps its first error and ignores later drawing, so one check covers all the
    // steps above.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr));
    cairo_surface_flush(surface.get());

    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return std::strerror(errno);
    // The failure may be cairo's own and leave errno at zero, whose text would read like success;
    // EIO stands in then.
    if (cairo_surface_write_to_png_stream(surface.get(), &WriteToFile, file.get()) != CAIRO_STATUS_SUCCESS)
        return std::strerror(errno ? errno : EIO);
    // Buffered data may reach the disk only now, so a full disk can first show here. Releasing the
    // pointer keeps its deleter from closing the file a second time.
    if (std::fclose(file.release()) != 0)
        return std::strerror(errno);
    return {};
}

}  // namespace tolvane::game
