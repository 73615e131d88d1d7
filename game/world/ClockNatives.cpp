// Time: the game timer, frames, the clock of the day and the weather.
#include <algorithm>
#include <array>
#include <string_view>

#include "Joaat.h"
#include "WorldCall.h"
#include "tolvane/ScriptScheduler.h"

namespace tolvane::game {
namespace {

using W = WorldState;
using C = const WorldCall;

// The 64-bit type widens the products made with these. In 32 bits, 597 hours would already
// overflow, at 2,149,200,000 ms.
constexpr std::int64_t kSecondMs = 1000, kMinuteMs = 60 * kSecondMs, kHourMs = 60 * kMinuteMs;
// At this rate a game hour lasts 120 seconds and a game day 48 minutes. Here the number is only
// reported to scripts; it does not move the clock.
constexpr std::int32_t kMsPerGameMinute = 2000;

// 1 hour, 30 minutes and 15 seconds add up to 3,600,000 + 1,800,000 + 15,000 = 5,415,000 ms.
// Negative arguments are passed on as they are.
void AddToClock(W &w, C &c) { w.AdvanceClock(c.Int(0) * kHourMs + c.Int(1) * kMinuteMs + c.Int(2) * kSecondMs); }

// The hash of the weather named in argument 0, or 0 when the name is not in WeatherNames. Callers
// take 0 to mean that nothing should change.
std::uint32_t WeatherOf(C &c) {
    const std::uint32_t hash = Joaat(c.Text(0));
    return WeatherName(hash) != nullptr ? hash : 0;
}

// An unknown name leaves both the weather and the persist flag alone. SET_WEATHER_TYPE_NOW passes
// the flag's present value, which keeps it as it was.
void WeatherNow(W &w, C &c, bool persist) {
    if (std::uint32_t hash = WeatherOf(c)) {
        w.SetWeatherNow(hash);
        w.weather.persist = persist;
    }
}

// Changes to the weather over that many seconds.
void WeatherOverTime(W &w, std::uint32_t hash, float seconds) {
    // Lets a caller hand over the result of WeatherOf without testing it.
    if (hash == 0)
        return;
    // With no time to change in, both ends become the new weather, so there is nothing left to
    // blend. The length is not stored, which keeps 0 and negative values out of transitionSeconds.
    if (seconds <= 0) {
        w.weather.previous = w.weather.next = hash;
        return;
    }
    // previous is left alone, as the weather that the change starts from.
    w.weather.next = hash;
    w.weather.transition = 0;
    w.weather.transitionSeconds = seconds;
}

// The clock natives cut their parts out of dayMs. At 49,530,000 the hour is 13; the minutes are
// 825 % 60 = 45 and the seconds 49,530 % 60 = 30. The hour has no remainder taken, so it relies on
// dayMs staying within one day.
constexpr WorldNative kNatives[] = {
    {"GET_GAME_TIMER", [](W &, C &c) { c.ReturnUnsigned(static_cast<std::uint32_t>(platform::CurrentGameTime())); }},
    {"GET_FRAME_COUNT", [](W &, C &c) { c.ReturnInt(static_cast<std::int32_t>(c.call.frame)); }},
    {"GET_FRAME_TIME", [](W &w, C &c) { c.ReturnFloat(w.frameSeconds); }},
    {"GET_CLOCK_HOURS", [](W &w, C &c) { c.ReturnInt(static_cast<std::int32_t>(w.clock.dayMs / kHourMs)); }},
    {"GET_CLOCK_MINUTES", [](W &w, C &c) { c.ReturnInt(static_cast<std::int32_t>(w.clock.dayMs / kMinuteMs % 60)); }},
    {"GET_CLOCK_SECONDS", [](W &w, C &c) { c.ReturnInt(static_cast<std::int32_t>(w.clock.dayMs / kSecondMs % 60)); }},
    {"GET_CLOCK_DAY_OF_WEEK", [](W &w, C &c) { c.ReturnInt(w.clock.dayOfWeek); }},
    {"SET_CLOCK_TIME", [](W &w, C &c) { w.SetClock(c.Int(0), c.Int(1), c.Int(2)); }},
    {"NETWORK_OVERRIDE_CLOCK_TIME", [](W &w, C &c) { w.SetClock(c.Int(0), c.Int(1), c.Int(2)); }},
    {"ADD_TO_CLOCK_TIME", &AddToClock},
    {"PAUSE_CLOCK", [](W &w, C &c) { w.clock.paused = c.Bool(0); }},
    {"_0x2F8B4D1C595B11DB", [](W &, C &c) { c.ReturnInt(kMsPerGameMinute); }},  // GET_MILLISECONDS_PER_GAME_MINUTE
    {"SET_WEATHER_TYPE_NOW", [](W &w, C &c) { WeatherNow(w, c, w.weather.persist); }},
    {"SET_WEATHER_TYPE_NOW_PERSIST", [](W &w, C &c) { WeatherNow(w, c, true); }},
    {"SET_OVERRIDE_WEATHER", [](W &w, C &c) { WeatherNow(w, c, true); }},
    {"SET_WEATHER_TYPE_PERSIST", [](W &w, C &c) {
         // WeatherOverTime would ignore 0 by itself, but the test is needed here so that an
         // unknown name does not set persist.
         if (std::uint32_t hash = WeatherOf(c)) {
             WeatherOverTime(w, hash, 15.0f);
             w.weather.persist = true;
         }
     }},
    {"_SET_WEATHER_TYPE_OVER_TIME", [](W &w, C &c) { // SET_WEATHER_TYPE_OVERTIME_PERSIST
         WeatherOverTime(w, WeatherOf(c), c.Float(1));
     }},
    {"CLEAR_OVERRIDE_WEATHER", [](W &w, C &) { w.weather.persist = false; }},
    {"CLEAR_WEATHER_TYPE_PERSIST", [](W &w, C &) { w.weather.persist = false; }},
    {"SET_RANDOM_WEATHER_TYPE", [](W &w, C &) {
         const auto names = WeatherNames();
         // The frame number makes the choice, so calls within one frame agree. Frame 32 with 15
         // names gives index 2, CLOUDS.
         WeatherOverTime(w, Joaat(names[w.frame % names.size()]), 15.0f);
     }},
    {"_GET_PREV_WEATHER_TYPE", [](W &w, C &c) { // GET_PREV_WEATHER_TYPE_HASH_NAME
         c.ReturnUnsigned(w.weather.previous);
     }},
    {"_GET_NEXT_WEATHER_TYPE", [](W &w, C &c) { // GET_NEXT_WEATHER_TYPE_HASH_NAME
         c.ReturnUnsigned(w.weather.next);
     }},
};

}  // namespace

std::span<const char *const> WeatherNames() {
    // static keeps the array alive after the return, which the span needs. Reordering the names
    // changes what SET_RANDOM_WEATHER_TYPE picks for a frame.
    static constexpr const char *kNames[] = {"EXTRASUNNY", "CLEAR", "CLOUDS",   "SMOG",      "FOGGY",
                                             "OVERCAST",   "RAIN",  "THUNDER",  "CLEARING",  "NEUTRAL",
                                             "SNOW",       "BLIZZARD", "SNOWLIGHT", "XMAS", "HALLOWEEN"};
    return kNames;
}

// Hashes the names one by one until one matches. The result points at a string literal, or is null
// for a hash that is no weather.
const char *WeatherName(std::uint32_t hash) {
    for (const char *name : WeatherNames())
        if (Joaat(name) == hash)
            return name;
    return nullptr;
}

std::span<const WorldNative> ClockNatives() { return kNatives; }

}  // namespace tolvane::game
