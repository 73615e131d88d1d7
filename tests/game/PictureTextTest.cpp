/*
 * Measures laid-out text and compares sizes, so no test here looks at a pixel. Measure passes text
 * and style to PictureText::Draw at a fixed start of (100, 100) and returns the extent it reports.
 * Most checks are relative: one measured string is the yardstick for another, which keeps the
 * expectations free of glyph widths. The fonts have to be loaded before the first measurement.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "picture/PictureText.h"

using namespace tolvane::game;

namespace {

class PictureTextTest : public testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so nothing is measured
    // without fonts.
    void SetUp() override { ASSERT_EQ(PictureText::LoadFonts(), ""); }
    void TearDown() override {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    TextExtent Measure(const std::string &text, TextStyle style = {}) {
        return PictureText::Draw(cr_, text, style, 100, 100, false);
    }

    // Members are initialised in declaration order, so the surface has to stay above the context
    // that is created from it.
    cairo_surface_t *surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 16, 16);
    cairo_t *cr_ = cairo_create(surface_);
};

TextStyle Scaled(float scale) {
    TextStyle style;
    style.scale = scale;
    return style;
}

}  // namespace

TEST_F(PictureTextTest, ScaleSetsTheLineHeightInFramePixels) {
    // The scale is relative to a frame 1080 pixels high: half scale gives 540 times the constant.
    EXPECT_DOUBLE_EQ(Measure("one line", Scaled(0.5f)).height, 0.5 * PictureText::kLineHeightPerScale * 1080);
    EXPECT_NEAR(Measure("wide", Scaled(1.0f)).width, 2 * Measure("wide", Scaled(0.5f)).width, 0.5);
    EXPECT_EQ(Measure("").height, 0);
}

TEST_F(PictureTextTest, TokensBreakLinesAndColourWithoutTakingRoom) {
    const TextExtent plain = Measure("red and blue");
    const TextExtent coloured = Measure("~r~red~s~ and ~b~blue~s~");
    EXPECT_DOUBLE_EQ(coloured.width, plain.width);
    EXPECT_DOUBLE_EQ(coloured.height, plain.height);
    EXPECT_DOUBLE_EQ(Measure("first~n~second").height, 2 * plain.height);
    EXPECT_DOUBLE_EQ(Measure("first\nsecond\nthird").height, 3 * plain.height);
    // A bold part is wider; a control shows as its name; a token the HUD
    // does not know is shown as typed.
    EXPECT_GT(Measure("~h~red and blue~h~").width, plain.width);
    EXPECT_DOUBLE_EQ(Measure("Press ~INPUT_CONTEXT~").width, Measure("Press [CONTEXT]").width);
    EXPECT_GT(Measure("~zz~").width, Measure("zz").width);
}

TEST_F(PictureTextTest, SpacesAreKeptAsTyped) {
    // The lone x cancels out, leaving the width of one leading space. Below, four spaces against
    // one must then differ by three such widths.
    const double space = Measure(" x").width - Measure("x").width;
    EXPECT_GT(space, 5.0);
    EXPECT_NEAR(Measure("a    b").width, Measure("a b").width + 3 * space, 0.01);
}

TEST_F(PictureTextTest, WrapsAtTheEndOfItsRange) {
    const std::string text = "one two three four five six seven eight nine ten";
    TextStyle narrow;
    // The range's end is a fraction of a 1920 pixel frame: 300 / 1920 = 0.15625. It is an absolute
    // position, so the start at 100 has to be added to the 200 wanted.
    narrow.wrapEnd = (100.0f + 200.0f) / 1920.0f;  // 200 pixels from where the text starts
    const TextExtent wrapped = Measure(text, narrow);
    const double line = Measure("x").height;
    EXPECT_GE(wrapped.height, 3 * line);
    EXPECT_LE(wrapped.width, 200.0);
    EXPECT_DOUBLE_EQ(Measure(text).height, line);
    // Centred text uses the whole range, wherever it is centred.
    TextStyle centred = narrow;
    centred.align = TextAlign::Centre;
    centred.wrapStart = 0.0f;
    // The range now runs from 0 to 300 pixels instead of 100 to 300, so the same words need fewer
    // lines.
    EXPECT_LT(Measure(text, centred).height, wrapped.height);
    // A word longer than the range keeps its own line.
    EXPECT_DOUBLE_EQ(Measure("unbreakableveryverylongwordthatdoesnotfit", narrow).height, line);
}
