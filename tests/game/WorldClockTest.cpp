// The clock of the day, the game timer and the weather.
#include "WorldFixture.h"

using namespace tolvane::game;
using namespace tolvane::game::testing;

namespace {
std::uint64_t Text(const char *text) { return PointerSlot(text); }
}  // namespace

TEST_F(WorldTest, TheClockRunsAGameMinuteEveryTwoSeconds) {
    Frames(1);
    EXPECT_EQ(CallInt("GET_CLOCK_HOURS"), 12);
    EXPECT_EQ(CallInt("GET_CLOCK_MINUTES"), 0);
    EXPECT_EQ(CallInt("_0x2F8B4D1C595B11DB"), 2000);  // GET_MILLISECONDS_PER_GAME_MINUTE
    // At 60 frames a second, 120 frames are 2000 ms and thus one game minute. One frame is only
    // half a game second, so the single frame run at the start does not disturb the seconds.
    Frames(120);                                      // two seconds
    EXPECT_EQ(CallInt("GET_CLOCK_MINUTES"), 1);
    EXPECT_EQ(CallInt("GET_CLOCK_SECONDS"), 0);
    EXPECT_NEAR(CallFloat("GET_FRAME_TIME"), 1.0f / 60, 0.001f);
    Call("PAUSE_CLOCK", {1});
    // Ten seconds, which would be five game minutes if the clock were running.
    Frames(600);
    EXPECT_EQ(CallInt("GET_CLOCK_MINUTES"), 1);
    Call("PAUSE_CLOCK", {0});
    // One real second is 30 game seconds, and the count goes on from where the pause stopped it.
    Frames(60);
    EXPECT_EQ(CallInt("GET_CLOCK_SECONDS"), 30);
}

TEST_F(WorldTest, ClockTimesOutsideTheDayAreIgnored) {
    // The first three fields are the time to set, the last two the time read afterwards. The order
    // of the rows matters: those with hour 24, minute 60 and hour -1 are refused and so still read
    // the midnight set before them. For 5:60 the valid hour is not taken over either.
    struct Case {
        std::int32_t h, m, s;
        std::int32_t hours, minutes;
    } cases[] = {{23, 59, 0, 23, 59}, {0, 0, 0, 0, 0}, {24, 0, 0, 0, 0}, {5, 60, 0, 0, 0}, {-1, 0, 0, 0, 0},
                 {6, 30, 59, 6, 30}};
    for (const Case &c : cases) {
        Call("SET_CLOCK_TIME", {H(c.h), H(c.m), H(c.s)});
        EXPECT_EQ(CallInt("GET_CLOCK_HOURS"), c.hours) << c.h << ":" << c.m;
        EXPECT_EQ(CallInt("GET_CLOCK_MINUTES"), c.minutes) << c.h << ":" << c.m;
    }
}

TEST_F(WorldTest, AddingToTheClockWrapsTheDayAndCountsTheWeek) {
    Call("SET_CLOCK_TIME", {22, 0, 0});
    // The starting weekday is read and not assumed, so the checks are relative to it.
    const std::int32_t day = CallInt("GET_CLOCK_DAY_OF_WEEK");
    // 22:00 plus 3:30 is 25:30, which wraps to 1:30 on the next day. The modulo below covers a
    // start on the last day of the week.
    Call("ADD_TO_CLOCK_TIME", {3, 30, 0});
    EXPECT_EQ(CallInt("GET_CLOCK_HOURS"), 1);
    EXPECT_EQ(CallInt("GET_CLOCK_MINUTES"), 30);
    EXPECT_EQ(CallInt("GET_CLOCK_DAY_OF_WEEK"), (day + 1) % 7);
    // Two hours back from 1:30 is 23:30 of the day before, so the weekday has to step back too.
    Call("ADD_TO_CLOCK_TIME", {H(-2), 0, 0});
    EXPECT_EQ(CallInt("GET_CLOCK_HOURS"), 23);
    EXPECT_EQ(CallInt("GET_CLOCK_DAY_OF_WEEK"), day);
}

TEST_F(WorldTest, WeatherByNameNowOrOverTime) {
    auto previous = [&] { return SlotUnsigned(Call("_GET_PREV_WEATHER_TYPE").slots[0]); };
    auto next = [&] { return SlotUnsigned(Call("_GET_NEXT_WEATHER_TYPE").slots[0]); };
    EXPECT_EQ(previous(), Joaat("CLEAR"));
    Call("SET_WEATHER_TYPE_NOW", {Text("rain")});  // names are not case-sensitive, as hashes
    EXPECT_EQ(previous(), Joaat("RAIN"));
    EXPECT_EQ(next(), Joaat("RAIN"));
    Call("SET_WEATHER_TYPE_NOW", {Text("SUNSHINE")});  // no such weather: nothing changes
    EXPECT_EQ(previous(), Joaat("RAIN"));

    Call("_SET_WEATHER_TYPE_OVER_TIME", {Text("THUNDER"), F(1.0f)});
    EXPECT_EQ(previous(), Joaat("RAIN"));
    EXPECT_EQ(next(), Joaat("THUNDER"));
    // The change takes 1.0 second, or 60 frames. After 30 the old weather is still the previous
    // one; after 70 the new one has taken its place.
    Frames(30);
    EXPECT_EQ(previous(), Joaat("RAIN"));
    Frames(40);
    EXPECT_EQ(previous(), Joaat("THUNDER"));
    Call("SET_OVERRIDE_WEATHER", {Text("XMAS")});
    EXPECT_EQ(previous(), Joaat("XMAS"));
    // An override also marks the weather as persistent, and clearing the override takes the mark
    // away.
    EXPECT_TRUE(world.State().weather.persist);
    Call("CLEAR_OVERRIDE_WEATHER");
    EXPECT_FALSE(world.State().weather.persist);
}
