/*
 * Checks the text of a trace line and the JSON helpers. The Line helper looks a native up by name,
 * builds a call view from raw slots and has TraceWriter format it. The row found in the catalogue
 * decides how each slot is shown under "values", while "args" and "result" show the bare slots in
 * hex. Numbers and texts also have tests of their own, because the output has to stay valid JSON
 * for odd floats and broken UTF-8.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "Catalogue.h"
#include "JsonText.h"
#include "SlotDecoding.h"
#include "TraceWriter.h"

using namespace tolvane::game;
using tolvane::platform::NativeCallView;
using tolvane::platform::ThreadRole;

namespace {

// The call view only points into args, which is a by-value parameter and so outlives the
// formatting. Only the first result slot can be chosen; the other two are zero.
std::string Line(const char *name, std::vector<std::uint64_t> args, std::uint64_t r0 = 0,
                 ThreadRole thread = ThreadRole::Script, std::uint32_t frame = 12) {
    const NativeRow *row = FindNativeByName(name);
    EXPECT_NE(row, nullptr) << name;
    std::uint64_t result[3] = {r0, 0, 0};
    NativeCallView call{row->hash, args.data(), static_cast<std::uint32_t>(args.size()), thread, frame};
    return TraceWriter::FormatLine(call, row, result);
}

}  // namespace

TEST(TraceFormat, LineOfAPlayerPedCall) {
    EXPECT_EQ(Line("GET_PLAYER_PED", {0}, 1),
              "{\"frame\": 12, \"thread\": \"script\", \"hash\": \"0x43A66C31C68491C0\", \"name\": \"GET_PLAYER_PED\", "
              "\"args\": [\"0x0000000000000000\"], \"values\": [0], \"result\": [\"0x0000000000000001\", "
              "\"0x0000000000000000\", \"0x0000000000000000\"]}");
}

TEST(TraceFormat, ValuesFollowTheParameterTypes) {
    // SET_ENTITY_COORDS: Entity, float, float, float, BOOL, BOOL, BOOL, BOOL
    std::string line = Line("SET_ENTITY_COORDS", {IntSlot(-1), FloatSlot(1.5f), FloatSlot(-0.1f), FloatSlot(1e30f),
                                                  1, 0, 7, 0xFFFFFFFF00000000ull},
                            0, ThreadRole::Keyboard, 3);
    // The slot 7 shows as true because any non-zero BOOL counts. The last slot shows as false
    // although its high half is full of ones, since only the low 32 bits are looked at.
    EXPECT_NE(line.find("\"values\": [-1, 1.5, -0.1, 1e+30, true, false, true, false]"), std::string::npos) << line;
    EXPECT_NE(line.find("\"thread\": \"keyboard\""), std::string::npos);
    EXPECT_NE(line.find("\"frame\": 3,"), std::string::npos);
}

TEST(TraceFormat, UnsignedValuesAndPointers) {
    float ground = 0;
    // GET_GROUND_Z_FOR_3D_COORD: float, float, float, float *
    std::string line = Line("GET_GROUND_Z_FOR_3D_COORD", {FloatSlot(0), FloatSlot(2), FloatSlot(3), PointerSlot(&ground)});
    char address[32];
    // The address differs from run to run, so the expected text is made here: a quoted string of
    // 16 hex digits, as a JSON number could lose digits of a 64-bit value.
    std::snprintf(address, sizeof address, "\"0x%016llX\"", static_cast<unsigned long long>(PointerSlot(&ground)));
    EXPECT_NE(line.find(std::string("\"values\": [0, 2, 3, ") + address + "]"), std::string::npos) << line;
    // SET_PLAYER_MODEL: Player, Hash
    line = Line("SET_PLAYER_MODEL", {0, 0xFFFFFFFFull});
    // A Hash is unsigned: the same low 32 bits that read as -1 for an Entity must show as
    // 4294967295 here.
    EXPECT_NE(line.find("\"values\": [0, 4294967295]"), std::string::npos) << line;
    line = Line("GET_GROUND_Z_FOR_3D_COORD", {0, 0, 0, 0});
    // The zero in the pointer's place becomes null, while zeros in the float places stay numbers.
    EXPECT_NE(line.find("\"values\": [0, 0, 0, null]"), std::string::npos) << line;
}

TEST(TraceFormat, TextsAreReadAndEscaped) {
    const char *text = "a\"b\\c\n\x01\xC3\xA9\xFF";
    std::string line = Line("GET_HASH_KEY", {PointerSlot(text)});
    EXPECT_NE(line.find("\"values\": [\"a\\\"b\\\\c\\n\\u0001\xC3\xA9\\ufffd\"]"), std::string::npos) << line;
    line = Line("GET_HASH_KEY", {0});
    EXPECT_NE(line.find("\"values\": [null]"), std::string::npos) << line;
}

TEST(TraceFormat, UnknownHashHasNoNameOrValues) {
    std::uint64_t args[1] = {5};
    std::uint64_t result[3] = {};
    NativeCallView call{0x0123456789ABCDEFull, args, 1, ThreadRole::Other, 0};
    // Without a row there are no parameter types, so "values" is null as a whole, yet the raw slot
    // 5 is still listed under "args".
    EXPECT_EQ(TraceWriter::FormatLine(call, nullptr, result),
              "{\"frame\": 0, \"thread\": \"other\", \"hash\": \"0x0123456789ABCDEF\", \"name\": null, "
              "\"args\": [\"0x0000000000000005\"], \"values\": null, \"result\": [\"0x0000000000000000\", "
              "\"0x0000000000000000\", \"0x0000000000000000\"]}");
}

TEST(TraceFormat, SlotsBeyondTheParametersShowAsNumbers) {
    std::string line = Line("PLAYER_ID", {42});
    EXPECT_NE(line.find("\"values\": [42]"), std::string::npos) << line;
}

TEST(JsonText, FloatsReadBackExactly) {
    // Values that lose digits easily: 1/3 has no finite binary form, 3.4028235e38 is the largest
    // float, and 16777217 is 2^24 + 1, which a float already rounds to 16777216.
    for (float value : {0.1f, 1.0f / 3, -2.5e-8f, 3.4028235e38f, 16777217.0f, 0.0f}) {
        std::string text;
        AppendJsonFloat(text, value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
    std::string text;
    AppendJsonFloat(text, 0.1f);
    // Reading back exactly is not enough: nine digits would give 0.100000001, which also reads
    // back but is longer than needed.
    EXPECT_EQ(text, "0.1");
}

// JSON has no way to write infinity or NaN as a number, so a bare "inf" would make the whole line
// unreadable to a parser.
TEST(JsonText, NonFiniteFloatsAreNull) {
    for (float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
        std::string text;
        AppendJsonFloat(text, value);
        EXPECT_EQ(text, "null");
    }
}

TEST(JsonText, RejectsOverlongAndSurrogateSequences) {
    std::string text;
    // Each bad byte gets its own replacement: two for the overlong C0 AF, three for the surrogate
    // ED A0 80, two for the cut-off E2 82. The four-byte sequence is valid and passes through, and
    // the bars show that reading picks up again right after an error.
    AppendJsonString(text, "\xC0\xAF|\xED\xA0\x80|\xF0\x9F\x98\x80|\xE2\x82");
    EXPECT_EQ(text, "\"\\ufffd\\ufffd|\\ufffd\\ufffd\\ufffd|\xF0\x9F\x98\x80|\\ufffd\\ufffd\"");
}
