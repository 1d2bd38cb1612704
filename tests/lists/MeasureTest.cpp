// The shopping list's arithmetic without a window: the unit conversion in each system, the number
// of drinks, and the sums per ingredient.
#include "lists/Measure.h"
#include "Fixture.h"
#include "ParamNames.h"
#include "lists/ShoppingTotals.h"

#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <tuple>

using namespace lists;

namespace {

// One amount with its unit system and the exact text expected for it. Each count brings its own
// leading blank, so two parts are joined by a comma and two blanks.
struct ConvertCase
{
    float ounces;
    qint16 system;
    const char* expected;
};

// GoogleTest finds this function through the namespace of ConvertCase, so it must stay beside the
// struct. Names within one suite must differ. With the stream's usual six digits, 0x1p38f and
// 0x1p38f - 0x1p14f would both print as 2.74878e+11; nine digits keep them apart.
void PrintTo(const ConvertCase& c, std::ostream* out)
{
    // Every digit a float holds, so that neighbouring large cases get different names.
    *out << std::setprecision(std::numeric_limits<float>::max_digits10) << c.ounces
         << " fl oz in system " << c.system;
}

class ConvertMeasureTest : public ::testing::TestWithParam<ConvertCase>
{
};

// The rule behind the tables is that a unit is used only when the amount is more than one of it.
// An amount of exactly one unit is written in smaller ones, so 16 ounces are not a pint and 128
// are not a gallon.
TEST_P(ConvertMeasureTest, WritesTheLargestUnitsFirst)
{
    const ConvertCase& c = GetParam();
    EXPECT_EQ(ConvertMeasure(c.ounces, c.system), QString::fromLatin1(c.expected));
}

// For 40 ounces, one fifth of 25.6 leaves 14.4, 14 ounces leave 0.4, and 0.4 times 32 is 12.8,
// written as 13 dashes. Halves go to the even count: 0.046875 is 1.5 dashes and 0.078125 is 2.5,
// and both give 2. Exactly one dash, 0.03125, is not more than a dash and gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Bar, ConvertMeasureTest,
    ::testing::Values(ConvertCase{1, kBar, " 32 Dashes"}, ConvertCase{16, kBar, " 16 Ounces"},
                      ConvertCase{1.5, kBar, " 1 Ounce,  16 Dashes"},
                      ConvertCase{40, kBar, " 1 Fifth,  14 Ounces,  13 Dashes"},
                      // What one fifth comes to in single precision is not more than a fifth.
                      ConvertCase{25.6f, kBar, " 1 Pint,  9 Ounces,  19 Dashes"},
                      ConvertCase{60, kBar, " 2 Fifths,  8 Ounces,  26 Dashes"},
                      ConvertCase{0.03125, kBar, ""}, ConvertCase{0.0625, kBar, " 2 Dashes"},
                      ConvertCase{0.046875, kBar, " 2 Dashes"},
                      ConvertCase{0.078125, kBar, " 2 Dashes"}, ConvertCase{0.04, kBar, " 1 Dash"},
                      ConvertCase{0, kBar, ""},
                      ConvertCase{33, kBar, " 1 Fifth,  7 Ounces,  13 Dashes"}),
    testing_support::ReadableName());

// 300 ounces lose 2 gallons (256), a quart (32) and a cup (8), which leaves 4 ounces; the pint is
// skipped because only 12 were left at that point. 17.75 loses a pint, an ounce and a tablespoon,
// and the last 0.25 becomes 2 teaspoons.
INSTANTIATE_TEST_SUITE_P(
    English, ConvertMeasureTest,
    ::testing::Values(ConvertCase{200, kEnglish, " 1 Gallon,  2 Quarts,  8 Ounces"},
                      ConvertCase{128, kEnglish, " 4 Quarts"}, ConvertCase{1, kEnglish, " 2 Tbsp."},
                      ConvertCase{0.25, kEnglish, " 2 Tsp."}, ConvertCase{0.125, kEnglish, ""},
                      ConvertCase{0, kEnglish, ""},
                      ConvertCase{300, kEnglish, " 2 Gallons,  1 Quart,  1 Cup,  4 Ounces"},
                      ConvertCase{17.75, kEnglish, " 1 Pint,  1 Ounce,  1 Tbsp.,  2 Tsp."}),
    testing_support::ReadableName());

// The figures fit 33.8 ounces to the liter and 29.6 ml to the ounce: 40 ounces leave 6.2 after one
// liter, which is 183.52 ml, written as 184. Exactly one liter stays in millilitres. Unlike the
// other two systems, metric writes zero as " 0 ml" instead of empty text.
INSTANTIATE_TEST_SUITE_P(Metric, ConvertMeasureTest,
                         ::testing::Values(ConvertCase{40, kMetric, " 1 Liter,  184 ml"},
                                           ConvertCase{1.5, kMetric, " 44 ml"},
                                           ConvertCase{0, kMetric, " 0 ml"},
                                           ConvertCase{33.8f, kMetric, " 1000 ml"},
                                           ConvertCase{70, kMetric, " 2 Liters,  71 ml"}),
                         testing_support::ReadableName());

// Past a 32-bit count the largest unit's count stands alone, in decimal digits.
INSTANTIATE_TEST_SUITE_P(
    Large, ConvertMeasureTest,
    ::testing::Values(ConvertCase{2.56e11f, kBar, " 10000000000 Fifths"},
                      ConvertCase{2.56e11f, kMetric, " 7573964497 Liters"},
                      ConvertCase{2.56e11f, kEnglish, " 2000000000 Gallons"},
                      ConvertCase{0x1p38f - 0x1p14f, kEnglish, " 2147483520 Gallons"},
                      ConvertCase{0x1p38f, kEnglish, " 2147483648 Gallons"},
                      ConvertCase{7.2e10f, kMetric, " 2130177393 Liters,  610 ml"},
                      ConvertCase{7.3e10f, kMetric, " 2159763359 Liters"},
                      ConvertCase{std::numeric_limits<float>::max(), kBar,
                                  " 13292279165567500000000000000000000000 Fifths"},
                      ConvertCase{std::numeric_limits<float>::max(), kMetric,
                                  " 10067525048477200000000000000000000000 Liters"},
                      // A negative total, which only negative amounts give, counts millilitres.
                      ConvertCase{-std::numeric_limits<float>::max(), kMetric,
                                  "-10072357460500500000000000000000000000000 ml"},
                      ConvertCase{-std::numeric_limits<float>::max(), kBar, ""}),
    testing_support::ReadableName());

TEST(NumberOfDrinksTest, RoundsTheLeadingNumberHalvesToEvenAndRefusesBelowOne)
{
    const struct
    {
        const char* text;
        std::optional<qint16> count;
    } cases[] = {
        {"1", 1},
        {"2.5", 2},
        {"3.5", 4},
        {"1.5", 2},
        {" 7 drinks", 7},
        {"9999", 9999},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"0.5", std::nullopt},
        {"1e9", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberOfDrinks(QString::fromLatin1(c.text)), c.count) << c.text;
}

TEST(ShoppingTotalsTest, OneEntryPerIngredientIdInTheOrderFirstMet)
{
    ShoppingTotals totals;
    // ID 5 collects 2 times 3 and later 1.5 times 3, which makes 10.5. The ID alone decides which
    // entry grows; the name is not compared.
    totals.Add(5, QStringLiteral("Gin"), 2, 3);
    totals.Add(9, QStringLiteral("Lime"), 0, 3);
    totals.Add(5, QStringLiteral("gin (other spelling)"), 1.5, 3);
    totals.Add(7, QStringLiteral("Gin"), 1, 3);

    const auto& entries = totals.Entries();
    // The checks below index the entries, so a wrong size has to stop the test here.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, 5);
    EXPECT_EQ(entries[0].name, QStringLiteral("Gin")) << "the first row's name stays";
    EXPECT_FLOAT_EQ(entries[0].ounces, 10.5f);
    EXPECT_EQ(entries[1].id, 9);
    EXPECT_EQ(entries[2].id, 7) << "the same name under another ID is another ingredient";

    // A line is the name, a tab and the converted amount. 10.5 ounces give 10 ounces and 16
    // dashes, while Lime's zero leaves nothing after its tab.
    EXPECT_EQ(totals.Lines(kBar),
              (QStringList{QStringLiteral("Gin\t 10 Ounces,  16 Dashes"), QStringLiteral("Lime\t"),
                           QStringLiteral("Gin\t 3 Ounces")}));
}

TEST(ShoppingTotalsTest, EachSumIsKeptInSinglePrecision)
{
    ShoppingTotals totals;
    totals.Add(1, QStringLiteral("Bitters"), 0.1, 3);
    totals.Add(1, QStringLiteral("Bitters"), 0.1, 3);
    // The product is taken in double precision and rounded to float when stored. The second
    // product is added to that rounded value, and the sum is rounded again. EXPECT_EQ asks for
    // exactly this float, not a close one.
    const float first = static_cast<float>(0.1 * 3);
    EXPECT_EQ(totals.Entries()[0].ounces, static_cast<float>(first + 0.1 * 3));
}

TEST(ShoppingTotalsTest, ATotalBeyondSinglePrecisionIsTheOneTooLarge)
{
    ShoppingTotals fits;
    // Both totals come to 3.4e38 in size, just under the largest float, so TooLarge has no entry
    // to point to.
    fits.Add(1, QStringLiteral("Gin"), 3.4e38, 1);
    fits.Add(2, QStringLiteral("Rum"), -1.7e38, 2);
    EXPECT_EQ(fits.TooLarge(), nullptr);

    // The first two cases overflow by the product (6e38 in size), the third by its second addition
    // (4e38). In the last, the later -1e300 does not undo the overflow. The 0.0 keeps every tuple
    // of one type, which the braced list needs.
    for (const auto& [measure, drinks, again] :
         {std::tuple{3e38, 2, 0.0}, std::tuple{-3e38, 2, 0.0}, std::tuple{2e38, 1, 2e38},
          std::tuple{1e300, 1, -1e300}}) {
        SCOPED_TRACE(measure);
        ShoppingTotals totals;
        // Gin fits and comes first, so the answer must be the entry that overflowed and not simply
        // the first one.
        totals.Add(1, QStringLiteral("Gin"), 1, 1);
        totals.Add(2, QStringLiteral("Rum"), measure, static_cast<qint16>(drinks));
        totals.Add(2, QStringLiteral("Rum"), again, 1);
        ASSERT_NE(totals.TooLarge(), nullptr);
        EXPECT_EQ(totals.TooLarge()->name, QStringLiteral("Rum"));
    }
}

// The sums over a database: the stored query per drink, lines of the same ingredient in one
// drink and across drinks, a drink without lines and a name no drink has.
TEST(SumIngredientsTest, SumsTheLinesOfEveryDrinkTimesTheCount)
{
    testing_support::ProgramFolder folder;
    folder.createDatabase({
        testing_support::Drink(QStringLiteral("Gin Twice"), 1, QString(),
                               {{QStringLiteral("1 Ounce"), QStringLiteral("Gin")},
                                {QStringLiteral("1 Wedge"), QStringLiteral("Lime")},
                                {QStringLiteral("2 Ounces"), QStringLiteral("Gin")}}),
        testing_support::Drink(QStringLiteral("Nothing"), 1, QString(), {}),
        testing_support::Drink(QStringLiteral("Tonic Gin"), 1, QString(),
                               {{QStringLiteral("1 Cup"), QStringLiteral("Tonic")},
                                {QStringLiteral("1 Fifth"), QStringLiteral("Gin")}}),
    });
    auto database = folder.open();
    std::vector<int> visited;
    // Gin comes to 3 ounces from the first drink and a fifth of 25.6 from the last, doubled to
    // 57.2. A quart, a pint, a cup and an ounce leave 0.2, written as 2 teaspoons. Tonic's 16
    // ounces are not more than a pint, hence 2 cups.
    const ShoppingTotals totals =
        SumIngredients(*database,
                       {QStringLiteral("Gin Twice"), QStringLiteral("Nothing"),
                        QStringLiteral("No Such Drink"), QStringLiteral("Tonic Gin")},
                       2, [&visited](int drink) { visited.push_back(drink); });
    // The callback gets each drink's position in the given list, including the drink without lines
    // and the unknown name, which add nothing to the sums.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(totals.Lines(kEnglish),
              (QStringList{QStringLiteral("Gin\t 1 Quart,  1 Pint,  1 Cup,  1 Ounce,  2 Tsp."),
                           QStringLiteral("Lime\t"), QStringLiteral("Tonic\t 2 Cups")}));
}

} // namespace
