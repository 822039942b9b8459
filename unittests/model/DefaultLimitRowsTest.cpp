/*
 * Compares the code's default limit table with the independent one in DefaultLimitTable.h, row by
 * row and field by field for every listed test id, including those that must have no rows, and
 * pins the operator list and the default formula.
 */
#include "model/DefaultLimitRows.h"

#include <gtest/gtest.h>

#include "DefaultLimitTable.h"

namespace vandrel {
namespace {

TEST(DefaultLimitRows, EveryTestTypeHasItsRowsInOrder) {
    for (const auto& [testId, expected] : test::ExpectedDefaultRows()) {
        const auto& rows = DefaultLimitRows(testId);
        ASSERT_EQ(rows.size(), expected.size()) << "test type " << testId;
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("test type " + std::to_string(testId) + " row " + std::to_string(i + 1));
            // Keys, text keys and the formula flag must match in order, since the rows are shown
            // and stored in this order.
            EXPECT_EQ(rows[i].Key, expected[i].key);
            EXPECT_EQ(rows[i].Name, expected[i].name);
            EXPECT_EQ(rows[i].Unit, expected[i].unit);
            EXPECT_EQ(rows[i].Formula, expected[i].formula);
        }
    }
}

TEST(DefaultLimitRows, OperatorListOffersTheThreeChoices) {
    EXPECT_EQ(DefaultLimitOperators(), "<op>Y;X+Y;X+(X*Y%)</op>");
    EXPECT_STREQ(kDefaultLimitFormula, "X+(X*Y%)");
}

}  // namespace
}  // namespace vandrel
