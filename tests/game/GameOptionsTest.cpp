/*
 * Checks the command-line parser from both sides: argument lists it accepts, with the option
 * values they yield, and lists it refuses, with the exact error text. Parse puts a program name in
 * front of the arguments and hands the array to ParseGameOptions; the tests then read the returned
 * error and options. An empty error means success, so the accepting tests mostly assert on it
 * before they look at a value. The refusals are rows of a table that one parameterized test sends
 * through the same helper.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameOptions.h"
#include "ParamNames.h"

using tolvane::game::ParseGameOptions;

namespace {

tolvane::game::ParsedOptions Parse(std::vector<const char *> args) {
    // Slot 0 has to hold a program name, as in main, so Parse({}) passes a count of 1. Unlike
    // main's argv, the array has no null pointer after its last element: the count is the only
    // bound.
    args.insert(args.begin(), "tolvane-game");
    return ParseGameOptions(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(GameOptions, Defaults) {
    auto parsed = Parse({});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.dir, "");
    EXPECT_EQ(parsed.options.plugin, "");
    // An absent --frames stays distinct from --frames 0, which has a value of 0.
    EXPECT_FALSE(parsed.options.frames.has_value());
    EXPECT_EQ(parsed.options.fps, 60);
    EXPECT_EQ(parsed.options.keyStorm, 0u);
    EXPECT_EQ(parsed.options.gameVersion, 2);
    EXPECT_EQ(parsed.options.trace, "");
    EXPECT_TRUE(parsed.options.pictures.empty());
}

TEST(GameOptions, PicturesInTheOrderGiven) {
    auto parsed = Parse({"--picture", "30:hud.png", "--frames", "30", "--picture=2:a:b.png", "--picture", "2:x"});
    ASSERT_EQ(parsed.error, "");
    using tolvane::game::PictureRequest;
    // The command line sets the order, not the frame number, and both requests for frame 2 stay.
    // Only the first colon splits, so 2:a:b.png is frame 2 and file a:b.png.
    EXPECT_EQ(parsed.options.pictures,
              (std::vector<PictureRequest>{{30, "hud.png"}, {2, "a:b.png"}, {2, "x"}}));
}

TEST(GameOptions, EveryFlagInBothForms) {
    // The -1 after --game-version is taken as its value although it starts with a dash.
    auto parsed = Parse({"--dir", "d", "--plugin=p.asi", "--frames", "0", "--fps=0", "--keys", "k.txt",
                         "--key-storm=100000", "--game-version", "-1", "--trace", "t.jsonl"});
    ASSERT_EQ(parsed.error, "");
    const auto &o = parsed.options;
    EXPECT_EQ(o.dir, "d");
    EXPECT_EQ(o.plugin, "p.asi");
    EXPECT_EQ(o.frames, 0u);
    EXPECT_EQ(o.fps, 0);
    EXPECT_EQ(o.keys, "k.txt");
    EXPECT_EQ(o.keyStorm, 100000u);
    EXPECT_EQ(o.gameVersion, -1);
    EXPECT_EQ(o.trace, "t.jsonl");
    EXPECT_EQ(Parse({"--fps", "29.97"}).options.fps, 29.97);
}

struct BadArguments {
    std::vector<const char *> args;
    const char *error;
};

class GameOptionErrors : public testing::TestWithParam<BadArguments> {};

TEST_P(GameOptionErrors, OneLineReason) { EXPECT_EQ(Parse(GetParam().args).error, GetParam().error); }

// 4294967296 is 2^32, one more than 32 unsigned bits hold, and must be refused rather than wrap to
// 0. The last row has two valid options that clash only together; a picture at the last frame
// itself is accepted, as 30 with --frames 30 shows above.
INSTANTIATE_TEST_SUITE_P(
    Table, GameOptionErrors,
    testing::Values(
        BadArguments{{"--frame", "3"}, "unknown option '--frame' (try --help)"},
        BadArguments{{"-f"}, "unexpected argument '-f' (try --help)"},
        BadArguments{{"plugin.asi"}, "unexpected argument 'plugin.asi' (try --help)"},
        BadArguments{{"--frames"}, "option --frames needs a value"},
        BadArguments{{"--dir="}, "option --dir needs a value"},
        BadArguments{{"--frames", "ten"}, "invalid value 'ten' for --frames (a number of frames, 0 or more)"},
        BadArguments{{"--frames", "-1"}, "invalid value '-1' for --frames (a number of frames, 0 or more)"},
        BadArguments{{"--frames", "4294967296"},
                     "invalid value '4294967296' for --frames (a number of frames, 0 or more)"},
        BadArguments{{"--fps", "-5"}, "invalid value '-5' for --fps (frames per second, 0 or more)"},
        BadArguments{{"--fps", "inf"}, "invalid value 'inf' for --fps (frames per second, 0 or more)"},
        BadArguments{{"--fps", "1e3"}, "invalid value '1e3' for --fps (frames per second, 0 or more)"},
        BadArguments{{"--key-storm", "many"}, "invalid value 'many' for --key-storm (a number of events, 0 or more)"},
        BadArguments{{"--game-version", "2.5"}, "invalid value '2.5' for --game-version (an integer)"},
        BadArguments{{"--game-version", "99999999999"},
                     "invalid value '99999999999' for --game-version (an integer)"},
        BadArguments{{"--picture", "hud.png"},
                     "invalid value 'hud.png' for --picture (FRAME:FILE, with a frame from 1)"},
        BadArguments{{"--picture", "0:a.png"},
                     "invalid value '0:a.png' for --picture (FRAME:FILE, with a frame from 1)"},
        BadArguments{{"--picture", "3:"}, "invalid value '3:' for --picture (FRAME:FILE, with a frame from 1)"},
        BadArguments{{"--picture", ":a.png"}, "invalid value ':a.png' for --picture (FRAME:FILE, with a frame from 1)"},
        BadArguments{{"--picture", "4294967296:a.png"},
                     "invalid value '4294967296:a.png' for --picture (FRAME:FILE, with a frame from 1)"},
        BadArguments{{"--picture"}, "option --picture needs a value"},
        BadArguments{{"--frames", "10", "--picture", "11:late.png"},
                     "--picture 11:late.png is after the last frame (10)"}),
    [](const testing::TestParamInfo<BadArguments> &row) {
        // Test names must be unique, so rows have to differ in more than punctuation. {"--frames",
        // "-1"} becomes frames_minus1.
        return tolvane::testing::ParamName({row.param.args.begin(), row.param.args.end()});
    });
