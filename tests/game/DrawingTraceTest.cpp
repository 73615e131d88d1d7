/*
 * Fixes when a frame is worth a trace record and the exact text of the records and summary lines.
 * One part covers what was drawn in a frame, the other the natives that were called but not
 * modelled, which are counted by hash and then listed in a set order. The strings are compared
 * whole, so a change to key order, spacing or number format fails here and would also reach
 * whatever reads the trace.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Catalogue.h"
#include "DrawingTrace.h"
#include "UnmodelledNatives.h"

using namespace tolvane::game;

TEST(DrawingTrace, AFrameWithNothingShownHasNoRecord) {
    FrameDrawing drawing;
    drawing.frame = 4;
    drawing.player = {1, 2, 3};  // where the player is draws nothing
    EXPECT_FALSE(ShowsAnything(drawing));
    // The unary plus turns each lambda into a plain function pointer. Without it every lambda has
    // a type of its own and the braced list could not be deduced.
    for (auto fill : {+[](FrameDrawing &d) { d.screen.push_back(RectDraw{}); },
                      +[](FrameDrawing &d) { d.markers.push_back(MarkerDraw{}); },
                      +[](FrameDrawing &d) { d.shapes.push_back(WorldShape{}); },
                      +[](FrameDrawing &d) { d.feed.push_back(FeedPost{}); },
                      +[](FrameDrawing &d) { d.help = "Press E"; }, +[](FrameDrawing &d) { d.subtitle = "Go"; }}) {
        // Each case starts from a copy of the empty frame, so its single addition must be enough
        // to count as shown.
        FrameDrawing shown = drawing;
        fill(shown);
        EXPECT_TRUE(ShowsAnything(shown));
    }
}

TEST(DrawingTrace, EveryKindOfDrawIsWrittenInCallOrder) {
    FrameDrawing d;
    d.frame = 12;
    TextStyle style;
    style.font = 4;
    style.scale = 0.5f;
    style.colour = {10, 20, 30, 200};
    style.align = TextAlign::Right;
    style.wrapEnd = 0.9f;
    style.shadow = true;
    d.screen.push_back(RectDraw{0.5f, 0.25f, 0.2f, 0.1f, {0, 0, 0, 160}});
    // The quotation marks check the escaping: they must appear as \" in the record.
    d.screen.push_back(TextDraw{"Trainer \"1\"", 0.4f, 0.2f, style});
    // The heading of 90 is written as 9e+01, an odd but valid JSON spelling of the same number.
    d.screen.push_back(SpriteDraw{"commonmenu", "gradient_nav", 0.5f, 0.5f, 0.1f, 0.05f, 90, {255, 255, 255, 255}});
    d.markers.push_back(MarkerDraw{1, 1, 2, 3, 1, 1, 0.5f, {255, 0, 0, 100}});
    // An unfilled shape is a line, so the record has its ends a and b but no third corner.
    d.shapes.push_back(WorldShape{false, {0, 0, 0}, {1, 1, 1}, {}, {0, 255, 0, 255}});
    // The record carries the handle and the text; the last value, 500, is left out.
    d.feed.push_back(FeedPost{3, "Hello", 500});
    d.help = "Press ~INPUT_CONTEXT~";
    EXPECT_EQ(DrawingTraceRecord(d),
              R"({"frame": 12, "thread": "game", "name": null, "drawn": {"screen": [)"
              R"({"kind": "rect", "x": 0.5, "y": 0.25, "width": 0.2, "height": 0.1, "colour": [0, 0, 0, 160]}, )"
              R"({"kind": "text", "text": "Trainer \"1\"", "x": 0.4, "y": 0.2, "font": 4, "scale": 0.5, )"
              R"("colour": [10, 20, 30, 200], "align": "right", "wrap": [0, 0.9], "outline": false, )"
              R"("shadow": true}, )"
              R"({"kind": "sprite", "dictionary": "commonmenu", "name": "gradient_nav", "x": 0.5, "y": 0.5, )"
              R"("width": 0.1, "height": 0.05, "heading": 9e+01, "colour": [255, 255, 255, 255]}], )"
              R"("markers": [{"type": 1, "position": [1, 2, 3], "scale": [1, 1, 0.5], "colour": [255, 0, 0, 100]}], )"
              R"("shapes": [{"filled": false, "a": [0, 0, 0], "b": [1, 1, 1], "colour": [0, 255, 0, 255]}], )"
              R"("feed": [{"handle": 3, "text": "Hello"}], "help": "Press ~INPUT_CONTEXT~", "subtitle": ""}})");
}

TEST(UnmodelledNatives, MostCalledFirstThenByNameAndOutsideTheCatalogueByHash) {
    UnmodelledNatives counts;
    const NativeRow *sprint = FindNativeByName("GET_PLAYER_SPRINT_TIME_REMAINING");
    const NativeRow *sprinting = FindNativeByName("IS_PED_SPRINTING");
    const NativeRow *stamina = FindNativeByName("RESET_PLAYER_STAMINA");
    // The hashes are read from these rows below, so a name absent from the catalogue must stop the
    // test here.
    ASSERT_TRUE(sprint && sprinting && stamina);
    EXPECT_TRUE(counts.Empty());
    for (int i = 0; i < 3; ++i)
        counts.Count(sprinting->hash);
    counts.Count(stamina->hash);
    counts.Count(sprint->hash);
    // This hash has no catalogue row, so it is listed by its hexadecimal spelling.
    counts.Count(0x0123456789ABCDEF);
    const auto list = counts.List();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(UnmodelledNatives::SummaryLine(list[0]), "not modelled: IS_PED_SPRINTING, 3 calls");
    // Three entries tie at one call and are ordered by the spelling shown: "0x..." comes first, as
    // digits sort before letters, then GET and RESET. A single call is written without the plural
    // s.
    EXPECT_EQ(UnmodelledNatives::SummaryLine(list[1]), "not modelled: 0x0123456789ABCDEF, 1 call");
    EXPECT_EQ(UnmodelledNatives::SummaryLine(list[2]), "not modelled: GET_PLAYER_SPRINT_TIME_REMAINING, 1 call");
    EXPECT_EQ(UnmodelledNatives::SummaryLine(list[3]), "not modelled: RESET_PLAYER_STAMINA, 1 call");
    EXPECT_EQ(UnmodelledNatives::TraceRecord(9, {list[0]}),
              "{\"frame\": 9, \"thread\": \"game\", \"name\": null, \"not_modelled\": "
              "[{\"name\": \"IS_PED_SPRINTING\", \"hash\": \"0x" +
                  [&] {
                      // Sixteen digits and the terminating null; the format pads with leading
                      // zeros, so each hash has the same width.
                      char hex[17];
                      std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(sprinting->hash));
                      return std::string(hex);
                  }() +
                  "\", \"calls\": 3}]}");
}
