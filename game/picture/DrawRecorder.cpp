/*
 * Looks up a native by its hash and lets the matching handler change the recorder's state or
 * answer a measurement. Text comes in steps: settings fill style_, begin and add natives build
 * text_, and the native that ends the command takes the text for a draw, feed post, subtitle, help
 * text or measurement. The screen, marker and shape lists belong to one frame, while feed, help
 * and subtitle can last by game time. Snapshot combines both without changing them, so it must run
 * before a drawing native of another frame clears the lists.
 */
#include "picture/DrawRecorder.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Catalogue.h"
#include "picture/PictureSize.h"
#include "picture/PictureText.h"
#include "tolvane/ScriptScheduler.h"

namespace tolvane::game {
namespace {

// Clamps before narrowing, because the cast alone would wrap: 300 becomes 255 here, not 44, and -5
// becomes 0.
std::uint8_t ColourPart(std::int32_t value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

WorldPoint PointAt(const CallArgs &args, std::uint32_t first) {
    return WorldPoint{args.Float(first), args.Float(first + 1), args.Float(first + 2)};
}

// Takes four arguments in a row, red, green, blue and alpha, so a first of 4 reads arguments 4 to
// 7.
Colour ColourAt(const CallArgs &args, std::uint32_t first) {
    return Colour{ColourPart(args.Int(first)), ColourPart(args.Int(first + 1)), ColourPart(args.Int(first + 2)),
                  ColourPart(args.Int(first + 3))};
}

}  // namespace

DrawRecorder::DrawRecorder() {
    // Natives without a catalogue name go by their hash name; today's name
    // stands beside them.
    const struct {
        const char *name;
        Handler handler;
    } table[] = {
        {"SET_TEXT_FONT", &DrawRecorder::SetFont},
        {"SET_TEXT_SCALE", &DrawRecorder::SetScale},
        {"SET_TEXT_COLOUR", &DrawRecorder::SetColour},
        {"SET_TEXT_CENTRE", &DrawRecorder::SetCentre},
        {"SET_TEXT_RIGHT_JUSTIFY", &DrawRecorder::SetRightJustify},
        {"_0x4E096588B13FFECA", &DrawRecorder::SetJustification},  // SET_TEXT_JUSTIFICATION
        {"SET_TEXT_WRAP", &DrawRecorder::SetWrap},
        {"SET_TEXT_OUTLINE", &DrawRecorder::SetOutline},
        {"SET_TEXT_EDGE", &DrawRecorder::SetOutline},
        {"SET_TEXT_DROP_SHADOW", &DrawRecorder::SetShadow},
        {"SET_TEXT_DROPSHADOW", &DrawRecorder::SetShadow},
        {"_SET_TEXT_ENTRY", &DrawRecorder::BeginText},                // BEGIN_TEXT_COMMAND_DISPLAY_TEXT
        {"_SET_TEXT_ENTRY_2", &DrawRecorder::BeginText},              // BEGIN_TEXT_COMMAND_PRINT
        {"_SET_NOTIFICATION_TEXT_ENTRY", &DrawRecorder::BeginText},   // BEGIN_TEXT_COMMAND_THEFEED_POST
        {"_0x8509B634FBE7DA11", &DrawRecorder::BeginText},            // BEGIN_TEXT_COMMAND_DISPLAY_HELP
        {"_0x54CE8AC98E120CAB", &DrawRecorder::BeginText},  // BEGIN_TEXT_COMMAND_GET_SCREEN_WIDTH_OF_DISPLAY_TEXT
        {"_SET_TEXT_GXT_ENTRY", &DrawRecorder::BeginText},  // BEGIN_TEXT_COMMAND_GET_NUMBER_OF_LINES_FOR_STRING
        {"_0xF9113A30DE5C6670", &DrawRecorder::BeginText},            // BEGIN_TEXT_COMMAND_SET_BLIP_NAME
        {"_ADD_TEXT_COMPONENT_STRING", &DrawRecorder::AddTextComponent},
        {"_ADD_TEXT_COMPONENT_STRING2", &DrawRecorder::AddTextComponent},
        {"_ADD_TEXT_COMPONENT_STRING3", &DrawRecorder::AddTextComponent},
        {"_0xC63CD5D2920ACBE7", &DrawRecorder::AddTextComponent},     // ADD_TEXT_COMPONENT_SUBSTRING_TEXT_LABEL
        {"ADD_TEXT_COMPONENT_INTEGER", &DrawRecorder::AddIntegerComponent},
        {"ADD_TEXT_COMPONENT_FLOAT", &DrawRecorder::AddFloatComponent},
        {"_DRAW_TEXT", &DrawRecorder::DrawText},                      // END_TEXT_COMMAND_DISPLAY_TEXT
        {"_DRAW_NOTIFICATION", &DrawRecorder::PostToFeed},            // END_TEXT_COMMAND_THEFEED_POST_TICKER
        {"_0x44FA03975424A0EE", &DrawRecorder::PostToFeed},           // ..._TICKER_FORCED
        {"_0x378E809BF61EC840", &DrawRecorder::PostToFeed},           // ..._TICKER_WITH_TOKENS
        {"_0xF020C96915705B3A", &DrawRecorder::PostToFeed},           // ..._MPTICKER
        {"_REMOVE_NOTIFICATION", &DrawRecorder::RemoveFromFeed},      // THEFEED_REMOVE_ITEM
        {"_0x9D77056A530643F6", &DrawRecorder::PrintSubtitle},        // END_TEXT_COMMAND_PRINT
        {"CLEAR_PRINTS", &DrawRecorder::ClearPrints},
        {"_0x238FFE5C7B0498A6", &DrawRecorder::DisplayHelp},          // END_TEXT_COMMAND_DISPLAY_HELP
        {"DISPLAY_HELP_TEXT_THIS_FRAME", &DrawRecorder::DisplayHelpThisFrame},
        {"HIDE_HELP_TEXT_THIS_FRAME", &DrawRecorder::HideHelpThisFrame},
        {"CLEAR_HELP", &DrawRecorder::ClearHelp},
        {"CLEAR_ALL_HELP_MESSAGES", &DrawRecorder::ClearHelp},
        {"_0x85F061DA64ED2F67", &DrawRecorder::MeasureWidth},         // END_..._GET_SCREEN_WIDTH_OF_DISPLAY_TEXT
        {"_0x9040DFB09BE75706", &DrawRecorder::CountLines},           // END_..._GET_NUMBER_OF_LINES_FOR_STRING
        {"_0xDB88A37483346780", &DrawRecorder::CharacterHeight},      // GET_RENDERED_CHARACTER_HEIGHT
        {"DRAW_RECT", &DrawRecorder::DrawRect},
        {"DRAW_SPRITE", &DrawRecorder::DrawSprite},
        {"DRAW_MARKER", &DrawRecorder::DrawMarker},
        {"DRAW_LINE", &DrawRecorder::DrawLine},
        {"DRAW_DEBUG_LINE", &DrawRecorder::DrawLine},
        {"DRAW_BOX", &DrawRecorder::DrawBox},
        {"DRAW_POLY", &DrawRecorder::DrawPoly},
    };
    // emplace keeps the entry that is already there, so if two names gave the same hash, the
    // earlier row of the table would win.
    for (const auto &entry : table)
        handlers_.emplace(RequiredNativeHash(entry.name), entry.handler);
}

// An unknown hash returns before StartFrame, so natives that are not in the table never clear the
// lists. The lists can therefore still hold an older frame while later frames draw nothing.
bool DrawRecorder::Answer(const platform::NativeCallView &call, std::uint64_t *result) {
    auto found = handlers_.find(call.hash);
    if (found == handlers_.end())
        return false;
    StartFrame(call.frame);
    (this->*found->second)(Args{call}, result);
    return true;
}

// Runs before every handler, so the first drawing native of a new frame, even a mere text setting,
// empties the lists. style_ and text_ are left alone: a text command begun in one frame can be
// ended in the next.
void DrawRecorder::StartFrame(std::uint32_t frame) {
    if (frame == frame_)
        return;
    frame_ = frame;
    screen_.clear();
    markers_.clear();
    shapes_.clear();
}

FrameDrawing DrawRecorder::Snapshot(std::uint32_t frame, std::uint64_t now) const {
    FrameDrawing drawing;
    drawing.frame = frame;
    // Without this test, a frame in which no drawing native was called would show the drawing of
    // an earlier one.
    if (frame == frame_) {
        drawing.screen = screen_;
        drawing.markers = markers_;
        drawing.shapes = shapes_;
    }
    // Expired posts stay in feed_ until the next post, so they are filtered here as well. A post
    // made at 1000 shows up to 7999 and is gone at 8000. The subtraction is unsigned, so now must
    // not lie before the time of a post.
    for (const FeedPost &post : feed_)
        if (now - post.postedAt < kFeedPostMs)
            drawing.feed.push_back(post);
    if (drawing.feed.size() > kFeedShown)
        drawing.feed.erase(drawing.feed.begin(), drawing.feed.end() - kFeedShown);
    // Hiding wins over all three reasons to show the help. The end time itself is excluded: help
    // that runs until 7000 is last shown at 6999.
    if (helpHiddenFrame_ != frame && (helpFrame_ == frame || helpKept_ || now < helpUntil_))
        drawing.help = help_;
    if (subtitleFrame_ == frame || now < subtitleUntil_)
        drawing.subtitle = subtitle_;
    return drawing;
}

// Text settings hold for the next text only.
TextStyle DrawRecorder::TakeStyle() { return std::exchange(style_, TextStyle{}); }

void DrawRecorder::SetFont(const Args &args, std::uint64_t *) { style_.font = args.Int(0); }

void DrawRecorder::SetScale(const Args &args, std::uint64_t *) { style_.scale = args.Float(1); }

void DrawRecorder::SetColour(const Args &args, std::uint64_t *) { style_.colour = ColourAt(args, 0); }

// Turning one alignment off leaves another one alone.
void DrawRecorder::SetCentre(const Args &args, std::uint64_t *) {
    // Alignment is one value, so the last call that turns one on wins: centre on, right on, centre
    // off leaves the text right-aligned.
    if (args.Bool(0))
        style_.align = TextAlign::Centre;
    else if (style_.align == TextAlign::Centre)
        style_.align = TextAlign::Left;
}

void DrawRecorder::SetRightJustify(const Args &args, std::uint64_t *) {
    if (args.Bool(0))
        style_.align = TextAlign::Right;
    else if (style_.align == TextAlign::Right)
        style_.align = TextAlign::Left;
}

// 0 centres, 1 aligns left, 2 right.
void DrawRecorder::SetJustification(const Args &args, std::uint64_t *) {
    const std::int32_t how = args.Int(0);
    // Values other than 0 and 2 fall through to left, so a 7 acts like a 1.
    style_.align = how == 0 ? TextAlign::Centre : how == 2 ? TextAlign::Right : TextAlign::Left;
}

void DrawRecorder::SetWrap(const Args &args, std::uint64_t *) {
    style_.wrapStart = args.Float(0);
    style_.wrapEnd = args.Float(1);
}

// The arguments are not read, so a call turns the outline on whatever it passes; it stays on until
// DrawText takes the style.
void DrawRecorder::SetOutline(const Args &, std::uint64_t *) { style_.outline = true; }

void DrawRecorder::SetShadow(const Args &, std::uint64_t *) { style_.shadow = true; }

// One handler serves all the begin natives, because what becomes of the text is decided by the
// native that ends the command.
void DrawRecorder::BeginText(const Args &args, std::uint64_t *) { text_.Begin(args.Text(0)); }

void DrawRecorder::AddTextComponent(const Args &args, std::uint64_t *) { text_.AddText(args.Text(0)); }

void DrawRecorder::AddIntegerComponent(const Args &args, std::uint64_t *) { text_.AddInteger(args.Int(0)); }

void DrawRecorder::AddFloatComponent(const Args &args, std::uint64_t *) {
    text_.AddFloat(args.Float(0), args.Int(1));
}

void DrawRecorder::DrawText(const Args &args, std::uint64_t *) {
    // Taking the text and the style here leaves both at their starting state, so the next text
    // inherits nothing from this one.
    TextDraw draw{text_.Take(), args.Float(0), args.Float(1), TakeStyle()};
    OnScreenText::PrintText(args.call.frame, draw.x, draw.y, draw.text);
    // The move comes last because PrintText still reads the text from draw.
    screen_.push_back(std::move(draw));
}

void DrawRecorder::PostToFeed(const Args &args, std::uint64_t *result) {
    const std::uint64_t now = platform::CurrentGameTime();
    // Drops the expired posts, then the oldest if five are still left, so the feed never holds
    // more than five: a sixth post within 7000 ms pushes out the first.
    std::erase_if(feed_, [now](const FeedPost &post) { return now - post.postedAt >= kFeedPostMs; });
    if (feed_.size() >= kFeedShown)
        feed_.erase(feed_.begin());
    // The counter goes up before use, so the first handle is 1. Removing a post does not turn the
    // counter back, so its handle is not given to the next one.
    FeedPost post{++lastPost_, text_.Take(), now};
    OnScreenText::Print(args.call.frame, "notification", post.text);
    result[0] = IntSlot(post.handle);
    feed_.push_back(std::move(post));
}

void DrawRecorder::RemoveFromFeed(const Args &args, std::uint64_t *) {
    const std::int32_t handle = args.Int(0);
    // A handle that is no longer in the feed matches nothing, so removing a post twice is
    // harmless.
    std::erase_if(feed_, [handle](const FeedPost &post) { return post.handle == handle; });
}

// The duration is in milliseconds; none shows it for this frame only.
void DrawRecorder::PrintSubtitle(const Args &args, std::uint64_t *) {
    subtitle_ = text_.Take();
    subtitleFrame_ = args.call.frame;
    const std::int32_t duration = args.Int(0);
    // The sign is tested before the cast, since a negative duration would turn into a huge
    // unsigned one. With 2500 at game time 10000 the subtitle ends at 12500; with 0 only
    // subtitleFrame_ keeps it visible.
    subtitleUntil_ = duration > 0 ? platform::CurrentGameTime() + static_cast<std::uint64_t>(duration) : 0;
    OnScreenText::Print(args.call.frame, "subtitle", subtitle_);
}

void DrawRecorder::ClearPrints(const Args &, std::uint64_t *) {
    // The text has to be emptied too: resetting subtitleFrame_ to 0 would otherwise still match a
    // snapshot of frame 0.
    subtitle_.clear();
    subtitleFrame_ = 0;
    subtitleUntil_ = 0;
}

// Arguments: the help slot, loop (keep it until cleared), beep, duration in
// milliseconds (-1 for the usual time).
void DrawRecorder::DisplayHelp(const Args &args, std::uint64_t *) {
    help_ = text_.Take();
    helpFrame_ = args.call.frame;
    // A kept help text ignores the end time set below and stays until ClearHelp or until another
    // help text replaces it.
    helpKept_ = args.Bool(1);
    const std::int32_t duration = args.Int(3);
    // Zero and negative durations both get the usual time, so -1 at game time 2000 ends at 7000.
    helpUntil_ = platform::CurrentGameTime() + (duration > 0 ? static_cast<std::uint64_t>(duration) : kHelpMs);
    OnScreenText::Print(args.call.frame, "help", help_);
}

void DrawRecorder::DisplayHelpThisFrame(const Args &args, std::uint64_t *) {
    // The text comes straight from the argument, so a text command that is still being built in
    // text_ is not disturbed.
    help_ = std::string(args.Text(0));
    helpFrame_ = args.call.frame;
    // Clearing the flag and the end time keeps the new text from inheriting the lifetime of the
    // help it replaces. The replaced help does not come back in the next frame.
    helpKept_ = false;
    helpUntil_ = 0;
    OnScreenText::Print(args.call.frame, "help", help_);
}

// Only the frame number is noted. The help text and its end time stay, so help that still has time
// left shows again in the next frame, while help set later in this frame stays hidden too.
void DrawRecorder::HideHelpThisFrame(const Args &args, std::uint64_t *) { helpHiddenFrame_ = args.call.frame; }

void DrawRecorder::ClearHelp(const Args &, std::uint64_t *) {
    // Emptied along with the times, because a helpFrame_ of 0 matches a snapshot of frame 0.
    // helpHiddenFrame_ is not touched.
    help_.clear();
    helpFrame_ = 0;
    helpKept_ = false;
    helpUntil_ = 0;
}

// Measuring uses the text settings as drawing would, and keeps them for the
// text that is then drawn.
void DrawRecorder::MeasureWidth(const Args &, std::uint64_t *result) {
    // Works on a copy, so the changes for measuring do not reach style_. The huge wrap end keeps
    // the text on one line, and the result is a fraction of the frame width: a text half as wide
    // as the frame gives 0.5. The text itself is taken, so drawing it needs a new begin native.
    TextStyle oneLine = style_;
    oneLine.align = TextAlign::Left;
    oneLine.wrapEnd = std::numeric_limits<float>::max();
    result[0] = FloatSlot(static_cast<float>(PictureText::Measure(text_.Take(), oneLine, 0).width / kFrameWidth));
}

void DrawRecorder::CountLines(const Args &args, std::uint64_t *result) {
    // Unlike MeasureWidth, this passes style_ with its own wrap limits. Argument 0 is the text's
    // horizontal position as a fraction, turned into frame pixels for the measurement.
    result[0] = IntSlot(PictureText::Measure(text_.Take(), style_, args.Float(0) * kFrameWidth).lines);
}

void DrawRecorder::CharacterHeight(const Args &args, std::uint64_t *result) {
    // The argument goes to LineHeight directly and style_ is not read, so an earlier
    // SET_TEXT_SCALE has no effect on the answer.
    result[0] = FloatSlot(static_cast<float>(PictureText::LineHeight(args.Float(0)) / kFrameHeight));
}

void DrawRecorder::DrawRect(const Args &args, std::uint64_t *) {
    screen_.push_back(RectDraw{args.Float(0), args.Float(1), args.Float(2), args.Float(3), ColourAt(args, 4)});
}

void DrawRecorder::DrawSprite(const Args &args, std::uint64_t *) {
    // Both names are copied into strings of their own, because the record is kept after the call
    // has returned.
    screen_.push_back(SpriteDraw{std::string(args.Text(0)), std::string(args.Text(1)), args.Float(2), args.Float(3),
                                 args.Float(4), args.Float(5), args.Float(6), ColourAt(args, 7)});
}

// Arguments: type, position, direction, rotation, scale, red, green, blue,
// alpha, then flags and a texture that the picture does not use.
void DrawRecorder::DrawMarker(const Args &args, std::uint64_t *) {
    // Position is in arguments 1 to 3, scale in 10 to 12 and colour in 13 to 16. Direction (4 to
    // 6) and rotation (7 to 9) are passed over, so markers that differ only in those give equal
    // records.
    markers_.push_back(MarkerDraw{args.Int(0), args.Float(1), args.Float(2), args.Float(3), args.Float(10),
                                  args.Float(11), args.Float(12), ColourAt(args, 13)});
}

void DrawRecorder::DrawLine(const Args &args, std::uint64_t *) {
    // The third point stays at the origin and has no meaning, because filled is false.
    shapes_.push_back(WorldShape{false, PointAt(args, 0), PointAt(args, 3), {}, ColourAt(args, 6)});
}

// A box between two opposite corners, with its sides along the axes.
void DrawRecorder::DrawBox(const Args &args, std::uint64_t *) {
    // The two names are only labels: corners given in the opposite order produce the same twelve
    // edges.
    const WorldPoint low = PointAt(args, 0), high = PointAt(args, 3);
    const Colour colour = ColourAt(args, 6);
    // Bit 0 of the number picks x, bit 1 picks y and bit 2 picks z. Corner 5, binary 101, is
    // high.x, low.y, high.z. The loops below start an edge only at the end whose bit is clear, so
    // each edge is added once: 8 corners times 3 bits, halved, gives 12.
    auto corner = [&](int i) {
        return WorldPoint{i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z};
    };
    // Corners i and j share an edge when their numbers differ in one bit.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if ((i & bit) == 0)
                shapes_.push_back(WorldShape{false, corner(i), corner(i | bit), {}, colour});
}

void DrawRecorder::DrawPoly(const Args &args, std::uint64_t *) {
    // Three points of three arguments each fill 0 to 8, so the colour starts at 9.
    shapes_.push_back(WorldShape{true, PointAt(args, 0), PointAt(args, 3), PointAt(args, 6), ColourAt(args, 9)});
}

}  // namespace tolvane::game
