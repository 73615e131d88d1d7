/*
 * Renders a fixed drawing to PNG files and checks them by reading the pixels back through cairo.
 * KnownFrame supplies the drawing, WritePicture writes it, and ReadPng loads the file into an
 * Image. One test samples single points at full size, while the comparison tests render at 480 by
 * 270 and let CompareWithStored measure the distance from a stored picture. The same two limits
 * serve both ways: the unchanged frame must stay below both, and each altered frame must exceed at
 * least one.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "picture/PictureRenderer.h"

using namespace tolvane::game;
namespace fs = std::filesystem;

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB

    // Takes fractions of the width and height, from 0 up to but not including 1, and cuts them
    // down to whole pixels. At 1920 by 1080, (0.36, 0.41) is pixel (691, 442). Nothing is checked
    // here, so callers first make sure of the image's size.
    std::uint32_t At(double fx, double fy) const {
        int x = static_cast<int>(fx * width), y = static_cast<int>(fy * height);
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Gives an image of 0 by 0 without pixels when the file cannot be read, so callers notice a
// failure by the size.
Image ReadPng(const std::string &path) {
    Image image;
    cairo_surface_t *surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        // Cairo requires a flush before its pixel memory is read directly.
        cairo_surface_flush(surface);
        image.width = cairo_image_surface_get_width(surface);
        image.height = cairo_image_surface_get_height(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char *data = cairo_image_surface_get_data(surface);
        // Rows start stride bytes apart, which may be more than four times the width, so each row
        // is addressed by itself. The mask drops the top byte, leaving the colour as 0xRRGGBB.
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.pixels.push_back(reinterpret_cast<const std::uint32_t *>(data + y * stride)[x] & 0xFFFFFF);
    }
    // Needed after a failed load too: cairo then returns an error surface rather than null, and
    // destroying it is allowed.
    cairo_surface_destroy(surface);
    return image;
}

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

// Gives the largest difference of a single channel, not the sum. 0x285AA0 against 0x285AE0 gives
// 64, which just fails to count as far off.
int Difference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
    return most;
}

// A frame with something of every kind the picture shows.
FrameDrawing KnownFrame() {
    FrameDrawing frame;
    frame.frame = 42;
    frame.player = {100, 200, 31};
    frame.markers = {
        MarkerDraw{1, 95, 206, 30, 2, 2, 1, Colour{240, 200, 80, 200}},
        MarkerDraw{0, 100, 206, 33, 1, 1, 1, Colour{224, 50, 50, 255}},
        MarkerDraw{28, 105, 206, 31, 1.5f, 1.5f, 1.5f, Colour{93, 182, 229, 255}},
    };
    frame.shapes = {
        WorldShape{false, {90, 212, 30}, {110, 212, 30}, {}, Colour{114, 204, 114, 255}},
        WorldShape{true, {92, 214, 30}, {96, 214, 30}, {94, 214, 34}, Colour{132, 102, 226, 200}},
    };
    frame.feed = {FeedPost{1, "Saved ~g~game~s~ one", 0}, FeedPost{2, "A second post that wraps at the feed", 0}};
    frame.help = "Press ~INPUT_CONTEXT~ to open";
    frame.subtitle = "A subtitle at the bottom";
    TextStyle title;
    title.scale = 0.6f;
    title.align = TextAlign::Centre;
    title.colour = Colour{255, 255, 255, 255};
    TextStyle body;
    body.scale = 0.35f;
    body.wrapEnd = 0.64f;
    body.colour = Colour{20, 20, 20, 255};
    TextStyle right;
    right.scale = 0.3f;
    right.align = TextAlign::Right;
    right.wrapEnd = 0.95f;
    right.outline = true;
    // The order matters twice: later elements are drawn over earlier ones, and the table of
    // changes reaches entries 1, 2 and 3 by index. std::get throws if another kind of element
    // stands there.
    frame.screen = {
        RectDraw{0.5f, 0.5f, 0.3f, 0.3f, Colour{230, 230, 230, 255}},
        RectDraw{0.5f, 0.375f, 0.3f, 0.05f, Colour{40, 90, 160, 255}},
        TextDraw{"Known ~h~frame~h~", 0.5f, 0.355f, title},
        TextDraw{"Body text that wraps within its range, ~r~red~s~ and ~b~blue~s~~n~then a new line.", 0.36f,
                 0.42f, body},
        TextDraw{"right edge", 0.0f, 0.1f, right},
        SpriteDraw{"commonmenu", "arrowright", 0.85f, 0.5f, 0.08f, 0.12f, 20.0f, Colour{255, 255, 255, 255}},
    };
    return frame;
}

// Named for the running test and process: CTest runs the cases of this file
// at once, each in a process of its own, and they share the temporary folder.
std::string TempPath(const char *name) {
    // This is null when no test is running, so TempPath may only be called from within a test.
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    std::string prefix = std::string(test->test_suite_name()) + "." + test->name() + "." +
                         std::to_string(getpid()) + ".";
    // Names of parameterized tests contain slashes, which would point to folders that do not
    // exist. Only the prefix is changed; a slash in the given name stays, and the test of
    // unwritable files relies on that.
    for (char &c : prefix)
        if (c == '/')
            c = '_';
    return (fs::path(testing::TempDir()) / (prefix + name)).string();
}

// The defaults are the worst possible values, so a picture that could not be written or has
// another size lies beyond both limits.
struct Comparison {
    double farShare = 1;      // pixels with a channel off by more than 64
    double meanDifference = 255;
};

// Glyph edges may differ a little between FreeType versions; anything
// misplaced, missing or in another colour differs a lot.
constexpr double kFarShareLimit = 0.0005, kMeanLimit = 0.25;

Comparison CompareWithStored(const FrameDrawing &frame, const std::string &path) {
    Comparison comparison;
    if (!WritePicture(frame, path, 480, 270).empty())
        return comparison;
    Image actual = ReadPng(path), expected = ReadPng(TOLVANE_TEST_FIXTURES "/known-frame.png");
    // With both pictures 480 wide, equal pixel counts mean equal heights, so one index is the same
    // place in both.
    if (expected.width != 480 || actual.pixels.size() != expected.pixels.size())
        return comparison;
    // The pictures have 480 * 270 = 129600 pixels. The limit of 0.0005 therefore allows 64 far-off
    // pixels and is passed at 65; the mean limit of 0.25 is a total difference of 32400.
    std::size_t far = 0;
    double total = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        const int difference = Difference(actual.pixels[i], expected.pixels[i]);
        total += difference;
        far += difference > 64;
    }
    const double count = static_cast<double>(actual.pixels.size());
    return {static_cast<double>(far) / count, total / count};
}

}  // namespace

TEST(PictureRenderer, FullFrameIsAPngOfTheFrameSize) {
    const std::string path = TempPath("full-frame.png");
    ASSERT_EQ(WritePicture(KnownFrame(), path), "");
    Image image = ReadPng(path);
    ASSERT_EQ(image.width, 1920);
    ASSERT_EQ(image.height, 1080);
    // Screen coordinates are fractions of the frame: the rectangle's corners.
    EXPECT_EQ(image.At(0.36, 0.41), 0xE6E6E6u);
    EXPECT_EQ(image.At(0.64, 0.64), 0xE6E6E6u);
    // A rectangle centred on 0.5 and 0.3 wide spans 0.35 to 0.65, so these two points lie just
    // outside it.
    EXPECT_NE(image.At(0.34, 0.5), 0xE6E6E6u);
    EXPECT_NE(image.At(0.66, 0.5), 0xE6E6E6u);
    // The second rectangle covers heights 0.35 to 0.4 on top of the first, and its colour 40, 90,
    // 160 is 0x285AA0.
    EXPECT_EQ(image.At(0.37, 0.37), 0x285AA0u);
    fs::remove(path);
}

// The picture stays in the test's working folder: copy it over the stored
// one to accept a deliberate change of the drawing.
TEST(PictureRenderer, KnownFrameMatchesTheStoredImage) {
    const std::string path = (fs::current_path() / "known-frame.png").string();
    const Comparison comparison = CompareWithStored(KnownFrame(), path);
    EXPECT_LT(comparison.farShare, kFarShareLimit) << "see " << path;
    EXPECT_LT(comparison.meanDifference, kMeanLimit) << "see " << path;
}

struct Change {
    const char *name;
    const char *what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*apply)(FrameDrawing &);
};

class StoredImageCatches : public testing::TestWithParam<Change> {};

TEST_P(StoredImageCatches, AChangedFrame) {
    FrameDrawing changed = KnownFrame();
    GetParam().apply(changed);
    const std::string path = TempPath("changed.png");
    const Comparison comparison = CompareWithStored(changed, path);
    // Passing one limit is enough: a small element changes few pixels strongly, while a wide faint
    // change shows in the mean.
    EXPECT_TRUE(comparison.farShare > kFarShareLimit || comparison.meanDifference > kMeanLimit)
        << GetParam().what << ": " << comparison.farShare << ", " << comparison.meanDifference;
    fs::remove(path);
}

// Each row alters one thing in a fresh KnownFrame. The first field becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores; the second is for the
// failure message.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredImageCatches,
    testing::Values(
        Change{"MovedRectangle", "a rectangle moved down by 5%",
               [](FrameDrawing &f) { std::get<RectDraw>(f.screen[1]).y += 0.05f; }},
        Change{"OtherHelpText", "other help text", [](FrameDrawing &f) { f.help = "Press [E] to open"; }},
        Change{"TitleColour", "the title in another colour",
               [](FrameDrawing &f) { std::get<TextDraw>(f.screen[2]).style.colour = Colour{255, 200, 0, 255}; }},
        Change{"CentredText", "text centred instead of aligned left",
               [](FrameDrawing &f) { std::get<TextDraw>(f.screen[3]).style.align = TextAlign::Centre; }},
        Change{"MissingMarker", "a marker missing", [](FrameDrawing &f) { f.markers.pop_back(); }},
        Change{"MovedPlayer", "the player moved", [](FrameDrawing &f) { f.player.x += 2; }},
        Change{"NoLine", "a line missing", [](FrameDrawing &f) { f.shapes.erase(f.shapes.begin()); }},
        Change{"NoSubtitle", "no subtitle", [](FrameDrawing &f) { f.subtitle.clear(); }}),
    [](const testing::TestParamInfo<Change> &info) { return std::string(info.param.name); });

TEST(PictureRenderer, AFileThatCannotBeWrittenIsReported) {
    // WritePicture does not create the missing folder; the system's reason comes back as its
    // result.
    EXPECT_EQ(WritePicture(KnownFrame(), TempPath("no-such-folder/picture.png")), "No such file or directory");
    // A width of 0 is refused with a message of its own, although the path could be written.
    EXPECT_EQ(WritePicture(KnownFrame(), TempPath("empty.png"), 0, 10), "the picture has no pixels");
}
