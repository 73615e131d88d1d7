/*
 * Pins the Joaat hash to fixed values for three names and checks its case folding and its result
 * for empty text, so a change in the arithmetic shows here.
 */
#include <gtest/gtest.h>

#include "Joaat.h"

using tolvane::game::Joaat;

TEST(Joaat, KnownModelNames) {
    EXPECT_EQ(Joaat("adder"), 0xB779A091u);
    EXPECT_EQ(Joaat("zentorno"), 0xAC5DF515u);
    EXPECT_EQ(Joaat("player_zero"), 0x0D7114C9u);
}

TEST(Joaat, FoldsUpperCaseLettersOnly) {
    EXPECT_EQ(Joaat("ADDER"), Joaat("adder"));
    EXPECT_EQ(Joaat("Player_Zero"), Joaat("player_zero"));
    // Bytes outside A-Z are hashed as they are.
    EXPECT_NE(Joaat("\xC4"), Joaat("\xE4"));
    EXPECT_NE(Joaat("[") , Joaat("{"));
}

TEST(Joaat, EmptyTextHashesToZero) { EXPECT_EQ(Joaat(""), 0u); }
