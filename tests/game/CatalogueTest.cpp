/*
 * Pins the native catalogue down by its totals, by three sample signatures and by looking up every
 * row, so an edit to the table that loses, reorders or alters a row shows up here.
 */
#include <gtest/gtest.h>

#include "Catalogue.h"

using namespace tolvane::game;

TEST(Catalogue, HoldsEveryRowInOrder) {
    auto rows = AllNatives();
    ASSERT_EQ(rows.size(), 4824u);
    // Rows are numbered from 1, so index 0 must hold row 1 and index 4823 row 4824.
    for (std::size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(rows[i].row, i + 1);
    std::size_t parameters = 0;
    for (const NativeRow &row : rows)
        parameters += row.paramCount;
    EXPECT_EQ(parameters, 10139u);
}

TEST(Catalogue, RowsCarryTheirSignature) {
    const NativeRow *coords = FindNativeByName("GET_ENTITY_COORDS");
    ASSERT_NE(coords, nullptr);
    EXPECT_EQ(coords->hash, 0x3FEF770D40960D5Aull);
    EXPECT_EQ(coords->result, ResultType::Vector3);
    // Asserted rather than expected, so that params is not indexed when the count is wrong.
    ASSERT_EQ(coords->paramCount, 2);
    EXPECT_EQ(coords->params[0], ParamType::Entity);
    EXPECT_EQ(coords->params[1], ParamType::Bool);

    const NativeRow *ground = FindNativeByName("GET_GROUND_Z_FOR_3D_COORD");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->result, ResultType::Signed);
    ASSERT_EQ(ground->paramCount, 4);
    EXPECT_EQ(ground->params[3], ParamType::FloatPtr);

    const NativeRow *timer = FindNativeByName("GET_GAME_TIMER");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->result, ResultType::Unsigned);
    EXPECT_EQ(timer->paramCount, 0);
}

TEST(Catalogue, EveryRowIsFoundByItsHashAndName) {
    for (const NativeRow &row : AllNatives()) {
        // Addresses are compared, so two rows with the same hash or name would fail: the lookup
        // can return only one of them.
        ASSERT_EQ(FindNative(row.hash), &row) << row.name;
        ASSERT_EQ(FindNativeByName(row.name), &row) << row.name;
    }
    EXPECT_EQ(FindNative(0x0123456789ABCDEFull), nullptr);
    EXPECT_EQ(FindNativeByName("NO_SUCH_NATIVE"), nullptr);
}
