/*
 * Feeds native calls to a DrawRecorder as a script would make them and checks the two results:
 * transcript lines on stdout and the FrameDrawing that Snapshot builds for a given frame and time.
 * A text is built in steps, with optional style settings, a begin call, its components and then
 * the call that draws or measures it, and the recorder holds the state between them. The tests
 * move the clock by hand, so lifetimes are checked to the millisecond without waiting. Most
 * snapshots are taken at the fixture's own time, others at a later one passed in directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Catalogue.h"
#include "SlotDecoding.h"
#include "picture/DrawRecorder.h"
#include "tolvane/ScriptScheduler.h"

using namespace tolvane::game;
using tolvane::platform::NativeCallView;
using tolvane::platform::ThreadRole;

namespace {

// GoogleTest builds a new fixture for each test, so the recorder and its notification handles
// start afresh. The platform's frame clock outlives the fixture, which is why TearDown sets it
// back to zero.
class DrawRecorderTest : public testing::Test {
protected:
    void SetUp() override { At(7, 1000); }
    void TearDown() override { tolvane::platform::SetFrameClock(0, 0); }

    // Moves the fixture's copy and the platform's clock together. The call view carries a frame
    // but no time, and Now reads the copies, so changing one side alone would let a draw and its
    // picture disagree.
    void At(std::uint32_t frame, std::uint64_t ms) {
        frame_ = frame;
        now_ = ms;
        tolvane::platform::SetFrameClock(frame, ms);
    }

    // Looks the native up by name, passes the arguments as raw 64-bit slots and returns the first
    // result slot as an int. The result starts as zeros, so a native that writes nothing gives 0.
    // A native that the recorder does not take fails the test, so use Answer directly to check a
    // refusal.
    std::int32_t Call(const char *name, std::vector<std::uint64_t> args = {}) {
        const NativeRow *row = FindNativeByName(name);
        EXPECT_NE(row, nullptr) << name;
        std::uint64_t result[32] = {};
        NativeCallView call{row->hash, args.data(), static_cast<std::uint32_t>(args.size()), ThreadRole::Script,
                            frame_};
        EXPECT_TRUE(recorder.Answer(call, result)) << name;
        return SlotInt(result[0]);
    }

    // Leaves the text open: the caller must follow with the end call that belongs to this begin
    // call, which draws, posts or measures it.
    void Text(const char *begin, const char *text) {
        Call(begin, {PointerSlot("STRING")});
        Call("_ADD_TEXT_COMPONENT_STRING", {PointerSlot(text)});
    }

    FrameDrawing Now() const { return recorder.Snapshot(frame_, now_); }

    std::uint32_t frame_ = 0;
    std::uint64_t now_ = 0;
    DrawRecorder recorder;
};

// Keeps the order of the feed, so comparing the result with a list checks the order as well as the
// contents.
std::vector<std::string> FeedTexts(const FrameDrawing &drawing) {
    std::vector<std::string> texts;
    for (const FeedPost &post : drawing.feed)
        texts.push_back(post.text);
    return texts;
}

}  // namespace

TEST_F(DrawRecorderTest, TextsAndNotificationsBecomeTranscriptLines) {
    testing::internal::CaptureStdout();
    Call("_SET_TEXT_ENTRY", {PointerSlot("STRING")});
    Call("_ADD_TEXT_COMPONENT_STRING", {PointerSlot("Position ")});
    Call("ADD_TEXT_COMPONENT_INTEGER", {IntSlot(-3)});
    Call("_ADD_TEXT_COMPONENT_STRING", {PointerSlot(" / ")});
    // The second slot is the number of decimals. 2.345f is stored slightly above 2.345, so two
    // decimals give 2.35 in the transcript.
    Call("ADD_TEXT_COMPONENT_FLOAT", {FloatSlot(2.345f), 2});
    Call("_DRAW_TEXT", {FloatSlot(0.5f), FloatSlot(0.1f)});
    Text("_SET_NOTIFICATION_TEXT_ENTRY", "Hello");
    std::int32_t first = Call("_DRAW_NOTIFICATION", {0, 1});
    // An entry other than STRING, with no component after it, comes out as its own name.
    Call("_SET_NOTIFICATION_TEXT_ENTRY", {PointerSlot("CELL_EMAIL_BCON")});
    std::int32_t second = Call("_DRAW_NOTIFICATION", {0, 1});
    Call("DISPLAY_HELP_TEXT_THIS_FRAME", {PointerSlot("Press E"), 0});
    Text("_SET_TEXT_ENTRY_2", "Subtitle");
    Call("_0x9D77056A530643F6", {IntSlot(2000), 1});
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out,
              "[frame 7] text (0.50, 0.10): Position -3 / 2.35\n"
              "[frame 7] notification: Hello\n"
              "[frame 7] notification: CELL_EMAIL_BCON\n"
              "[frame 7] help: Press E\n"
              "[frame 7] subtitle: Subtitle\n");
    // Handles count up from 1 in posting order; the text drawn before the first post uses none up.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(DrawRecorderTest, TextSettingsApplyToTheNextTextOnly) {
    testing::internal::CaptureStdout();
    Call("SET_TEXT_FONT", {IntSlot(4)});
    // The two scales differ on purpose: the style below keeps 0.45, the second one.
    Call("SET_TEXT_SCALE", {FloatSlot(0.2f), FloatSlot(0.45f)});
    // Channels are clamped to 0 to 255: 300 becomes 255 and -5 becomes 0, while 10 and 128 pass
    // unchanged.
    Call("SET_TEXT_COLOUR", {IntSlot(10), IntSlot(300), IntSlot(-5), IntSlot(128)});
    Call("SET_TEXT_CENTRE", {1});
    Call("SET_TEXT_WRAP", {FloatSlot(0.25f), FloatSlot(0.75f)});
    Call("SET_TEXT_OUTLINE");
    Call("SET_TEXT_DROP_SHADOW");
    Text("_SET_TEXT_ENTRY", "first");
    Call("_DRAW_TEXT", {FloatSlot(0.5f), FloatSlot(0.2f)});
    Call("SET_TEXT_RIGHT_JUSTIFY", {1});
    Text("_SET_TEXT_ENTRY", "second");
    Call("_DRAW_TEXT", {FloatSlot(0.9f), FloatSlot(0.3f)});
    Call("_0x4E096588B13FFECA", {IntSlot(0)});  // justification 0: centred
    Text("_SET_TEXT_ENTRY", "third");
    Call("_DRAW_TEXT", {FloatSlot(0.1f), FloatSlot(0.4f)});
    Call("SET_TEXT_RIGHT_JUSTIFY", {1});
    Call("SET_TEXT_CENTRE", {0});  // not centred: still right-aligned
    Text("_SET_TEXT_ENTRY", "fourth");
    Call("_DRAW_TEXT", {FloatSlot(0.1f), FloatSlot(0.5f)});
    // The mirror of the case before: switching right alignment off must not undo the centring.
    Call("SET_TEXT_CENTRE", {1});
    Call("SET_TEXT_RIGHT_JUSTIFY", {0});
    Text("_SET_TEXT_ENTRY", "fifth");
    Call("_DRAW_TEXT", {FloatSlot(0.1f), FloatSlot(0.6f)});
    testing::internal::GetCapturedStdout();

    const FrameDrawing drawing = Now();
    // All five texts were drawn in frame 7, so one snapshot holds them, with the index following
    // the call order.
    ASSERT_EQ(drawing.screen.size(), 5u);
    EXPECT_EQ(std::get<TextDraw>(drawing.screen[3]).style.align, TextAlign::Right);
    EXPECT_EQ(std::get<TextDraw>(drawing.screen[4]).style.align, TextAlign::Centre);
    const auto &first = std::get<TextDraw>(drawing.screen[0]);
    EXPECT_EQ(first.text, "first");
    EXPECT_EQ(first.x, 0.5f);
    EXPECT_EQ(first.y, 0.2f);
    TextStyle expected{4, 0.45f, Colour{10, 255, 0, 128}, TextAlign::Centre, 0.25f, 0.75f, true, true};
    EXPECT_EQ(first.style, expected);
    const auto &second = std::get<TextDraw>(drawing.screen[1]);
    // A default style with one change, so any setting that leaked from the first text, such as its
    // font, colour or outline, breaks the comparison.
    TextStyle right;
    right.align = TextAlign::Right;
    EXPECT_EQ(second.style, right);  // only its own setting; the rest back to the defaults
    EXPECT_EQ(std::get<TextDraw>(drawing.screen[2]).style.align, TextAlign::Centre);
}

TEST_F(DrawRecorderTest, ScreenDrawingKeepsCallOrderForOneFrame) {
    Call("DRAW_RECT", {FloatSlot(0.5f), FloatSlot(0.25f), FloatSlot(0.2f), FloatSlot(0.1f), 1, 2, 3, 4});
    Call("DRAW_SPRITE", {PointerSlot("commonmenu"), PointerSlot("gradient_bgd"), FloatSlot(0.1f), FloatSlot(0.2f),
                         FloatSlot(0.3f), FloatSlot(0.4f), FloatSlot(45.0f), 5, 6, 7, 8});
    // Slot 0 is the type, slots 1 to 3 the position, 10 to 12 the scale and 13 to 16 the colour.
    // Neighbouring values differ, so reading one slot too early or too late shows in the checks
    // below.
    Call("DRAW_MARKER", {IntSlot(1), FloatSlot(10.0f), FloatSlot(20.0f), FloatSlot(30.0f), 0, 0, 0, 0, 0, 0,
                         FloatSlot(2.0f), FloatSlot(3.0f), FloatSlot(4.0f), 9, 10, 11, IntSlot(12), 0, 0, 2, 0, 0,
                         0, 0});
    FrameDrawing drawing = Now();
    // Rectangles and sprites share one list, which keeps their order; the marker goes to a list of
    // its own and does not count here.
    ASSERT_EQ(drawing.screen.size(), 2u);
    const auto &rect = std::get<RectDraw>(drawing.screen[0]);
    EXPECT_EQ(rect.x, 0.5f);
    EXPECT_EQ(rect.y, 0.25f);
    EXPECT_EQ(rect.width, 0.2f);
    EXPECT_EQ(rect.height, 0.1f);
    EXPECT_EQ(rect.colour, (Colour{1, 2, 3, 4}));
    const auto &sprite = std::get<SpriteDraw>(drawing.screen[1]);
    EXPECT_EQ(sprite.dictionary, "commonmenu");
    EXPECT_EQ(sprite.name, "gradient_bgd");
    EXPECT_EQ(sprite.heading, 45.0f);
    EXPECT_EQ(sprite.height, 0.4f);
    EXPECT_EQ(sprite.colour, (Colour{5, 6, 7, 8}));
    ASSERT_EQ(drawing.markers.size(), 1u);
    const MarkerDraw &marker = drawing.markers[0];
    EXPECT_EQ(marker.type, 1);
    EXPECT_EQ(marker.z, 30.0f);
    EXPECT_EQ(marker.scaleX, 2.0f);
    EXPECT_EQ(marker.scaleZ, 4.0f);
    EXPECT_EQ(marker.colour, (Colour{9, 10, 11, 12}));

    // The next frame starts empty; a picture of a frame without drawing shows none.
    At(8, 1016);
    Call("DRAW_RECT", {FloatSlot(0.1f), FloatSlot(0.1f), FloatSlot(0.1f), FloatSlot(0.1f), 1, 1, 1, 1});
    EXPECT_EQ(Now().screen.size(), 1u);
    EXPECT_TRUE(Now().markers.empty());
    // Nothing was drawn after frame 8, yet a snapshot for frame 9 is empty: the recorder compares
    // frame numbers and does not wait for a new draw to drop the old ones.
    EXPECT_TRUE(recorder.Snapshot(9, 1032).screen.empty());
}

TEST_F(DrawRecorderTest, FeedKeepsTheNewestPostsForAWhile) {
    testing::internal::CaptureStdout();
    for (int i = 1; i <= 7; ++i) {
        // The temporary string is gone when this statement ends, before the post is made and the
        // feed is read, so the recorder must copy the text when the component is added.
        Text("_SET_NOTIFICATION_TEXT_ENTRY", ("post " + std::to_string(i)).c_str());
        EXPECT_EQ(Call("_DRAW_NOTIFICATION", {0, 1}), i);
    }
    // Seven posts were made and the feed shows the newest five, oldest first.
    EXPECT_EQ(FeedTexts(Now()), (std::vector<std::string>{"post 3", "post 4", "post 5", "post 6", "post 7"}));
    // Handle 5 belongs to "post 5", as the loop checked. Removing it leaves four posts; the older
    // "post 2" does not come back to fill the place.
    Call("_REMOVE_NOTIFICATION", {IntSlot(5)});
    EXPECT_EQ(FeedTexts(Now()), (std::vector<std::string>{"post 3", "post 4", "post 6", "post 7"}));
    // One millisecond before the posts made at 1000 run out: the four that remain and the new one
    // make five.
    At(100, 1000 + DrawRecorder::kFeedPostMs - 1);
    Text("_SET_NOTIFICATION_TEXT_ENTRY", "late");
    Call("_DRAW_NOTIFICATION", {0, 1});
    EXPECT_EQ(FeedTexts(Now()).size(), 5u);
    // A post is gone once its age reaches kFeedPostMs. The late one is only 1 ms old here, so it
    // alone stays.
    At(101, 1000 + DrawRecorder::kFeedPostMs);
    EXPECT_EQ(FeedTexts(Now()), std::vector<std::string>{"late"});
    testing::internal::GetCapturedStdout();
}

TEST_F(DrawRecorderTest, HelpTextShowsForItsFrameOrItsTime) {
    testing::internal::CaptureStdout();
    Call("DISPLAY_HELP_TEXT_THIS_FRAME", {PointerSlot("this frame"), 0});
    EXPECT_EQ(Now().help, "this frame");
    EXPECT_EQ(recorder.Snapshot(8, 1016).help, "");

    At(10, 2000);
    Text("_0x8509B634FBE7DA11", "timed");
    // The last slot is the duration in milliseconds. Shown at 2000 for 500, the text is there at
    // 2499 and gone at 2500.
    Call("_0x238FFE5C7B0498A6", {0, 0, 1, IntSlot(500)});
    EXPECT_EQ(recorder.Snapshot(20, 2499).help, "timed");
    EXPECT_EQ(recorder.Snapshot(21, 2500).help, "");
    Text("_0x8509B634FBE7DA11", "usual");
    // A negative duration stands for the usual one, kHelpMs, with the same exclusive end.
    Call("_0x238FFE5C7B0498A6", {0, 0, 1, IntSlot(-1)});
    EXPECT_EQ(recorder.Snapshot(30, 2000 + DrawRecorder::kHelpMs - 1).help, "usual");
    EXPECT_EQ(recorder.Snapshot(31, 2000 + DrawRecorder::kHelpMs).help, "");
    Text("_0x8509B634FBE7DA11", "kept");
    // With the second slot set the text has no time limit, so it is still there at 900000 and only
    // a clear ends it.
    Call("_0x238FFE5C7B0498A6", {0, 1, 1, IntSlot(-1)});
    EXPECT_EQ(recorder.Snapshot(99, 900000).help, "kept");
    At(40, 3000);
    // Hides the text for frame 40 only and does not delete it: frame 41 shows it again until
    // CLEAR_HELP.
    Call("HIDE_HELP_TEXT_THIS_FRAME");
    EXPECT_EQ(Now().help, "");
    EXPECT_EQ(recorder.Snapshot(41, 3016).help, "kept");
    Call("CLEAR_HELP", {0});
    EXPECT_EQ(recorder.Snapshot(41, 3016).help, "");
    testing::internal::GetCapturedStdout();
}

TEST_F(DrawRecorderTest, SubtitleLastsItsDuration) {
    testing::internal::CaptureStdout();
    Text("_SET_TEXT_ENTRY_2", "brief");
    // A duration of zero still shows the subtitle in the frame that made it, and in no later one.
    Call("_0x9D77056A530643F6", {IntSlot(0), 1});
    EXPECT_EQ(Now().subtitle, "brief");
    EXPECT_EQ(recorder.Snapshot(8, 1016).subtitle, "");
    Text("_SET_TEXT_ENTRY_2", "long");
    Call("_0x9D77056A530643F6", {IntSlot(3000), 1});
    EXPECT_EQ(recorder.Snapshot(100, 3999).subtitle, "long");
    EXPECT_EQ(recorder.Snapshot(101, 4000).subtitle, "");
    // The clock still stands at 1000, where the long subtitle would show until 4000, so an empty
    // one proves the clear.
    Call("CLEAR_PRINTS");
    EXPECT_EQ(Now().subtitle, "");
    testing::internal::GetCapturedStdout();
}

TEST_F(DrawRecorderTest, OtherNativesAreLeftToTheWorld) {
    const NativeRow *row = FindNativeByName("GET_ENTITY_COORDS");
    std::uint64_t args[2] = {1, 1}, result[32] = {};
    // Answer returns false for a native that the recorder does not handle. Call cannot be used
    // here, since it expects true.
    EXPECT_FALSE(recorder.Answer(NativeCallView{row->hash, args, 2, ThreadRole::Script, 7}, result));
}

TEST_F(DrawRecorderTest, TextIsMeasuredAsItWouldBeDrawn) {
    auto width = [&](const char *text, float scale) {
        Call("SET_TEXT_SCALE", {FloatSlot(scale), FloatSlot(scale)});
        Text("_0x54CE8AC98E120CAB", text);
        // Call returns the slot's low 32 bits as an int; the cast back to unsigned keeps the bit
        // pattern, from which SlotFloat reads the width.
        return SlotFloat(static_cast<std::uint32_t>(Call("_0x85F061DA64ED2F67", {1})));
    };
    const float small = width("Menu item", 0.35f), large = width("Menu item", 0.7f);
    EXPECT_GT(small, 0.03f);
    EXPECT_LT(small, 0.2f);
    // Width is proportional to scale: twice 0.35 must give twice the width, within rounding.
    EXPECT_NEAR(large, 2 * small, 1e-4);
    EXPECT_GT(width("Menu item and more", 0.35f), small);

    auto lines = [&](float wrapEnd) {
        Call("SET_TEXT_SCALE", {FloatSlot(0.35f), FloatSlot(0.35f)});
        Call("SET_TEXT_WRAP", {FloatSlot(0.0f), FloatSlot(wrapEnd)});
        Text("_SET_TEXT_GXT_ENTRY", "one two three four five six seven eight nine ten eleven twelve");
        return Call("_0x9040DFB09BE75706", {FloatSlot(0.1f), FloatSlot(0.1f)});
    };
    EXPECT_EQ(lines(1.0f), 1);
    // A lower bound, because the exact number of lines depends on the widths of the letters.
    EXPECT_GE(lines(0.2f), 3);

    const float height = SlotFloat(static_cast<std::uint32_t>(Call("_0xDB88A37483346780", {FloatSlot(0.5f), 0})));
    // Height is the scale times 0.07 of the frame, here 0.035.
    EXPECT_FLOAT_EQ(height, 0.5f * 0.07f);
    // Measuring draws nothing.
    EXPECT_TRUE(Now().screen.empty());
}

TEST_F(DrawRecorderTest, LinesBoxesAndTrianglesInTheWorld) {
    auto f = [](float v) { return FloatSlot(v); };
    Call("DRAW_LINE", {f(1), f(2), f(3), f(4), f(5), f(6), 10, 20, 30, 40});
    Call("DRAW_BOX", {f(0), f(0), f(0), f(1), f(2), f(3), 1, 2, 3, 4});
    Call("DRAW_POLY", {f(0), f(0), f(0), f(1), f(0), f(0), f(0), f(1), f(0), 5, 6, 7, 8});
    const FrameDrawing drawing = Now();
    // One line, twelve box edges and one triangle, in call order; front, indices 1 to 12 and back
    // below rely on that.
    ASSERT_EQ(drawing.shapes.size(), 1u + 12u + 1u);
    const WorldShape &line = drawing.shapes.front();
    EXPECT_FALSE(line.filled);
    EXPECT_EQ(line.a.x, 1);
    EXPECT_EQ(line.b.z, 6);
    EXPECT_EQ(line.colour, (Colour{10, 20, 30, 40}));
    // The box's edges: each is one unit of one axis long, four along each axis.
    int along[3] = {};
    for (std::size_t i = 1; i <= 12; ++i) {
        const WorldShape &edge = drawing.shapes[i];
        const float d[3] = {edge.b.x - edge.a.x, edge.b.y - edge.a.y, edge.b.z - edge.a.z};
        int axes = 0;
        for (int axis = 0; axis < 3; ++axis)
            if (d[axis] != 0) {
                ++axes;
                ++along[axis];
                // The box runs from the origin to (1, 2, 3), so an edge along x is 1 long, along y
                // 2 and along z 3. The sign counts too: each edge must run from the lower to the
                // higher corner.
                EXPECT_EQ(d[axis], static_cast<float>(axis + 1));
            }
        // Exactly one axis may change along an edge, which rules out diagonals and edges of no
        // length.
        EXPECT_EQ(axes, 1);
        EXPECT_EQ(edge.colour, (Colour{1, 2, 3, 4}));
    }
    EXPECT_EQ(along[0], 4);
    EXPECT_EQ(along[1], 4);
    EXPECT_EQ(along[2], 4);
    const WorldShape &triangle = drawing.shapes.back();
    EXPECT_TRUE(triangle.filled);
    EXPECT_EQ(triangle.c.y, 1);
    EXPECT_EQ(triangle.colour, (Colour{5, 6, 7, 8}));
}
