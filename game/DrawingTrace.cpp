/*
 * Turns the drawing of one frame into a JSON object: the record's head, then a "drawn" member with
 * the lists of draws and the two HUD texts. Each nested object or array gets a writer of its own
 * from JsonWriter, which keeps the commas of that level, while all of them append to the one
 * string. DrawingTraceRecord does not call ShowsAnything itself; for an empty frame it would write
 * empty lists and texts.
 */
#include "DrawingTrace.h"

#include <type_traits>

#include "JsonWriter.h"

namespace tolvane::game {
namespace {

// Writes only the value, [r, g, b, a], so the caller must have just started a member with Key or
// an item with Item.
void WriteColour(JsonWriter &j, Colour c) {
    j.Array([&](JsonWriter &items) {
        for (std::uint8_t part : {c.r, c.g, c.b, c.a})
            items.Item().Int(part);
    });
}

const char *AlignName(TextAlign align) {
    switch (align) {
    case TextAlign::Centre:
        return "centre";
    case TextAlign::Right:
        return "right";
    // Left shares the final return with values outside the enum, so the function has a string for
    // whatever it is given.
    case TextAlign::Left:
        break;
    }
    return "left";
}

void WriteScreenDraw(JsonWriter &o, const ScreenDraw &draw) {
    std::visit(
        [&](const auto &d) {
            using Kind = std::decay_t<decltype(d)>;
            // The branch is picked at compile time for each alternative, since a member such as
            // d.style does not exist in the others.
            if constexpr (std::is_same_v<Kind, TextDraw>) {
                o.Key("kind").Text("text");
                o.Key("text").Text(d.text);
                o.Key("x").Float(d.x);
                o.Key("y").Float(d.y);
                o.Key("font").Int(d.style.font);
                o.Key("scale").Float(d.style.scale);
                WriteColour(o.Key("colour"), d.style.colour);
                o.Key("align").Text(AlignName(d.style.align));
                o.Key("wrap").Floats({d.style.wrapStart, d.style.wrapEnd});
                o.Key("outline").Bool(d.style.outline);
                o.Key("shadow").Bool(d.style.shadow);
            } else if constexpr (std::is_same_v<Kind, RectDraw>) {
                o.Key("kind").Text("rect");
                o.Key("x").Float(d.x);
                o.Key("y").Float(d.y);
                o.Key("width").Float(d.width);
                o.Key("height").Float(d.height);
                WriteColour(o.Key("colour"), d.colour);
            } else {
                // This last branch takes whatever is neither text nor rectangle, so a new
                // alternative of ScreenDraw needs its own branch above, or it is treated as a
                // sprite.
                o.Key("kind").Text("sprite");
                o.Key("dictionary").Text(d.dictionary);
                o.Key("name").Text(d.name);
                o.Key("x").Float(d.x);
                o.Key("y").Float(d.y);
                o.Key("width").Float(d.width);
                o.Key("height").Float(d.height);
                o.Key("heading").Float(d.heading);
                WriteColour(o.Key("colour"), d.colour);
            }
        },
        draw);
}

void WritePoint(JsonWriter &j, WorldPoint p) { j.Floats({p.x, p.y, p.z}); }

}  // namespace

// One non-empty part is enough. A new kind of drawing must be added here as well as to the record,
// or a frame that draws nothing else counts as empty.
bool ShowsAnything(const FrameDrawing &d) {
    return !d.screen.empty() || !d.markers.empty() || !d.shapes.empty() || !d.feed.empty() || !d.help.empty() ||
           !d.subtitle.empty();
}

std::string DrawingTraceRecord(const FrameDrawing &drawing) {
    std::string out;
    // A first guess at the size to save reallocations: ten screen draws reserve 256 + 1600 = 1856
    // bytes. The other parts are not counted, and the string grows if they need more.
    out.reserve(256 + drawing.screen.size() * 160);
    JsonWriter record(out);
    record.Object([&](JsonWriter &r) {
        WriteGameRecordHead(r, drawing.frame);
        r.Key("drawn").Object([&](JsonWriter &d) {
            d.Key("screen").Array([&](JsonWriter &items) {
                for (const ScreenDraw &draw : drawing.screen)
                    items.Item().Object([&](JsonWriter &o) { WriteScreenDraw(o, draw); });
            });
            d.Key("markers").Array([&](JsonWriter &items) {
                for (const MarkerDraw &m : drawing.markers)
                    items.Item().Object([&](JsonWriter &o) {
                        o.Key("type").Int(m.type);
                        o.Key("position").Floats({m.x, m.y, m.z});
                        o.Key("scale").Floats({m.scaleX, m.scaleY, m.scaleZ});
                        WriteColour(o.Key("colour"), m.colour);
                    });
            });
            d.Key("shapes").Array([&](JsonWriter &items) {
                for (const WorldShape &s : drawing.shapes)
                    items.Item().Object([&](JsonWriter &o) {
                        o.Key("filled").Bool(s.filled);
                        WritePoint(o.Key("a"), s.a);
                        WritePoint(o.Key("b"), s.b);
                        // The key "c" is present only for a filled shape, so a reader must look at
                        // "filled" before asking for it.
                        if (s.filled)
                            WritePoint(o.Key("c"), s.c);
                        WriteColour(o.Key("colour"), s.colour);
                    });
            });
            d.Key("feed").Array([&](JsonWriter &items) {
                for (const FeedPost &post : drawing.feed)
                    items.Item().Object([&](JsonWriter &o) {
                        o.Key("handle").Int(post.handle);
                        o.Key("text").Text(post.text);
                    });
            });
            // Both texts are written even when empty, so their keys are present in each record.
            d.Key("help").Text(drawing.help);
            d.Key("subtitle").Text(drawing.subtitle);
        });
    });
    return out;
}

}  // namespace tolvane::game
