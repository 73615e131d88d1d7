/*
 * Covers two layers of key input: ParseKeyScript turns lines of text into ScriptedKey events,
 * while ParseKeyName and ScanCodeOf turn a key's name into a code and that code into a scan code.
 * Events come back sorted by frame, and a script with a bad line gives a message and no events.
 * Accepted scripts are compared as whole event lists; bad lines and key names are table rows, each
 * table with its own parameterized test.
 */
#include <gtest/gtest.h>

#include "KeyNames.h"
#include "KeyScript.h"
#include "ParamNames.h"

using tolvane::game::ParseKeyName;
using tolvane::game::ParseKeyScript;
using tolvane::game::ScanCodeOf;
using tolvane::game::ScriptedKey;

TEST(KeyScript, ReadsEventsCommentsAndBlankLines) {
    auto parsed = ParseKeyScript("# a chord\n"
                                 "\n"
                                 "2 down CTRL\t# held\n"
                                 "  2   down 0x2E  \n"
                                 "3 UP delete ALT\r\n"
                                 "3 up ctrl",
                                 "keys.txt");
    ASSERT_EQ(parsed.error, "");
    // Each row holds the frame, whether the key goes down, the key code and whether alt was given.
    // Words match in either case, tabs and extra spaces separate like one space, the \r of a CRLF
    // ending is dropped, and the last line needs no newline.
    std::vector<ScriptedKey> expected = {
        {2, true, 0x11, false}, {2, true, 0x2E, false}, {3, false, 0x2E, true}, {3, false, 0x11, false}};
    EXPECT_EQ(parsed.events, expected);
}

TEST(KeyScript, OrdersByFrameAndKeepsTheOrderWithinAFrame) {
    auto parsed = ParseKeyScript("5 down B\n1 down A\n5 up B\n1 up A\n", "k");
    ASSERT_EQ(parsed.error, "");
    // Sorting has to be stable: if frame 5 lost its written order, B could be released before it
    // is pressed.
    std::vector<ScriptedKey> expected = {
        {1, true, 'A', false}, {1, false, 'A', false}, {5, true, 'B', false}, {5, false, 'B', false}};
    EXPECT_EQ(parsed.events, expected);
}

TEST(KeyScript, EmptyScriptHasNoEvents) {
    auto parsed = ParseKeyScript("# nothing\n\n", "k");
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.events.empty());
}

struct BadLine {
    const char *text;
    const char *error;
};

class KeyScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(KeyScriptErrors, NamesFileLineAndReason) {
    auto parsed = ParseKeyScript(GetParam().text, "scripts/keys.txt");
    EXPECT_EQ(parsed.error, GetParam().error);
    // Good lines before the bad one leave nothing behind: the first table row starts with a valid
    // event and fails on its fourth line, yet the list is empty.
    EXPECT_TRUE(parsed.events.empty());
}

// Comment and blank lines count towards the reported line number, hence 4 in the first row. The
// other rows sit just outside what is accepted: 4294967296 is 2^32, F25 follows F24, 0x100 no
// longer fits a byte, and F01 has a leading zero.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyScriptErrors,
    testing::Values(
        BadLine{"1 down A\n# c\n\n2 down FOO\n", "scripts/keys.txt:4: unknown key 'FOO'"},
        BadLine{"0 down A", "scripts/keys.txt:1: bad frame number '0' (frames count from 1)"},
        BadLine{"-1 down A", "scripts/keys.txt:1: bad frame number '-1' (frames count from 1)"},
        BadLine{"x down A", "scripts/keys.txt:1: bad frame number 'x' (frames count from 1)"},
        BadLine{"4294967296 down A", "scripts/keys.txt:1: bad frame number '4294967296' (frames count from 1)"},
        BadLine{"1 press A", "scripts/keys.txt:1: expected down or up, found 'press'"},
        BadLine{"1 down", "scripts/keys.txt:1: expected 'FRAME down|up KEY [alt]'"},
        BadLine{"1 down A alt x", "scripts/keys.txt:1: expected 'FRAME down|up KEY [alt]'"},
        BadLine{"1 down A shift", "scripts/keys.txt:1: unexpected 'shift' after the key (only alt may follow)"},
        BadLine{"1 down 0x100", "scripts/keys.txt:1: unknown key '0x100'"},
        BadLine{"1 down 0x00", "scripts/keys.txt:1: unknown key '0x00'"},
        BadLine{"1 down 0xZZ", "scripts/keys.txt:1: unknown key '0xZZ'"},
        BadLine{"1 down F25", "scripts/keys.txt:1: unknown key 'F25'"},
        BadLine{"1 down F0", "scripts/keys.txt:1: unknown key 'F0'"},
        BadLine{"1 down F01", "scripts/keys.txt:1: unknown key 'F01'"},
        BadLine{"1 down AB", "scripts/keys.txt:1: unknown key 'AB'"}),
    [](const testing::TestParamInfo<BadLine> &row) { return tolvane::testing::ParamName({row.param.text}); });

// A scan of 0, as for F24 and 0xFE, is an expected answer of ScanCodeOf and not a row left
// unfilled.
struct NamedKey {
    const char *name;
    std::uint32_t code;
    std::uint8_t scan;
};

class KeyNameTable : public testing::TestWithParam<NamedKey> {};

TEST_P(KeyNameTable, GivesCodeAndScanCode) {
    auto code = ParseKeyName(GetParam().name);
    // Has to stop the test here, because reading *code from an empty optional is undefined.
    ASSERT_TRUE(code.has_value()) << GetParam().name;
    EXPECT_EQ(*code, GetParam().code);
    EXPECT_EQ(ScanCodeOf(*code), GetParam().scan);
}

// Letters and digits have their upper-case ASCII codes, so q gives 0x51. Function keys count up
// from 0x70, so F24 is 0x70 + 23 = 0x87. The hexadecimal 0x2e gives the same pair as DELETE.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyNameTable,
    testing::Values(NamedKey{"CTRL", 0x11, 0x1D}, NamedKey{"shift", 0x10, 0x2A}, NamedKey{"ALT", 0x12, 0x38},
                    NamedKey{"DELETE", 0x2E, 0x53}, NamedKey{"F1", 0x70, 0x3B}, NamedKey{"f10", 0x79, 0x44},
                    NamedKey{"F12", 0x7B, 0x58}, NamedKey{"F24", 0x87, 0x00}, NamedKey{"A", 0x41, 0x1E},
                    NamedKey{"q", 0x51, 0x10}, NamedKey{"L", 0x4C, 0x26}, NamedKey{"Z", 0x5A, 0x2C},
                    NamedKey{"M", 0x4D, 0x32}, NamedKey{"1", 0x31, 0x02}, NamedKey{"0", 0x30, 0x0B},
                    NamedKey{"SPACE", 0x20, 0x39}, NamedKey{"RETURN", 0x0D, 0x1C}, NamedKey{"ESCAPE", 0x1B, 0x01},
                    NamedKey{"LEFT", 0x25, 0x4B}, NamedKey{"UP", 0x26, 0x48}, NamedKey{"RIGHT", 0x27, 0x4D},
                    NamedKey{"DOWN", 0x28, 0x50}, NamedKey{"0x2e", 0x2E, 0x53}, NamedKey{"0xFE", 0xFE, 0x00}),
    [](const testing::TestParamInfo<NamedKey> &row) { return tolvane::testing::ParamName({row.param.name}); });

TEST(KeyNames, EveryNameAndOldSpellingParses) {
    // Walks the published list itself, so a name added there that the parser does not know fails
    // without a new row.
    for (std::string_view name : tolvane::game::KeyNames())
        EXPECT_TRUE(ParseKeyName(name).has_value()) << name;
    EXPECT_EQ(ParseKeyName("PAGEUP"), ParseKeyName("PAGE_UP"));
    EXPECT_EQ(ParseKeyName("esc"), ParseKeyName("ESCAPE"));
    EXPECT_EQ(ParseKeyName("7"), ParseKeyName("D7"));
}
