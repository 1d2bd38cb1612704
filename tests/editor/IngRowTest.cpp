// The fixed-column texts of the editor's ingredient rows and of the ingredient choice lists.
#include "editor/IngRow.h"
#include "Fixture.h"

#include <gtest/gtest.h>

using namespace editor;

namespace {

// Checks the texts that carry an ingredient's data inside a list row, by composing them and
// reading them back. An editor row has fixed columns: display at 0, amount at 100, measure at 250,
// ingredient ID at 300 and the name from 350 on. A choice-list item is the name followed by 150
// characters that end in the ID. Numbers that are not negative get a leading blank in both.
TEST(IngRowTest, FieldsStandInTheirColumnsAndReadBackTrimmed)
{
    const QString row =
        ComposeIngRow({QStringLiteral("1.5 Ounces Gin"), QStringLiteral("1.5 Ounces"),
                       QStringLiteral("1.5"), 7, QStringLiteral("Gin")});
    EXPECT_EQ(row.left(100), QStringLiteral("1.5 Ounces Gin").leftJustified(100));
    EXPECT_EQ(row.mid(100, 150), QStringLiteral("1.5 Ounces").leftJustified(150));
    EXPECT_EQ(row.mid(250, 50), QStringLiteral(" 1.5").leftJustified(50));
    EXPECT_EQ(row.mid(300, 50), QStringLiteral(" 7").leftJustified(50));
    EXPECT_EQ(row.mid(350), QStringLiteral("Gin"));

    const IngLine line = ReadIngRow(row);
    EXPECT_EQ(line.amount, QStringLiteral("1.5 Ounces"));
    EXPECT_DOUBLE_EQ(line.measure, 1.5);
    EXPECT_EQ(line.ingredientId, 7);
    EXPECT_EQ(line.name, QStringLiteral("Gin"));
}

TEST(IngRowTest, ReadsNegativeNumbersBlanksAroundTheNameAndRoundsTheId)
{
    // Composing keeps the blanks around amount and name; reading trims them.
    QString row = ComposeIngRow({QStringLiteral("-1 Ounce  Gin "), QStringLiteral(" -1 Ounce "),
                                 QStringLiteral("-1"), 0, QStringLiteral("  Gin  ")});
    EXPECT_EQ(row.mid(250, 3), QStringLiteral("-1 ")) << "no blank before a negative number";
    EXPECT_EQ(row.mid(300, 3), QStringLiteral(" 0 "));
    IngLine line = ReadIngRow(row);
    EXPECT_EQ(line.amount, QStringLiteral("-1 Ounce"));
    EXPECT_DOUBLE_EQ(line.measure, -1.0);
    EXPECT_EQ(line.ingredientId, 0);
    EXPECT_EQ(line.name, QStringLiteral("Gin"));

    // Replaces five characters with five, so the name still starts at 350. An ID of 6.6 is rounded
    // to 7, not cut to 6.
    row.replace(300, 5, QStringLiteral(" 6.6 "));
    EXPECT_EQ(ReadIngRow(row).ingredientId, 7);
}

TEST(IngRowTest, TheNameIsReadAsAtMostOneHundredCharacters)
{
    const QString longName = QString(120, u'x');
    // The name is the last field and is written in full, all 120 characters; the limit of 100
    // applies on reading.
    const QString row = ComposeIngRow(
        {QStringLiteral("1 Ounce"), QStringLiteral("1 Ounce"), QStringLiteral("1"), 0, longName});
    EXPECT_EQ(ReadIngRow(row).name, QString(100, u'x'));
}

TEST(IngRowTest, FieldsThatPassTheirColumnsDoNotFit)
{
    // The display fills its column of 100 exactly and still fits. One more character does not, nor
    // does an amount of 151 in its 150 columns.
    const IngRow fits{QString(100, u'a'), QString(99, u'b'), QStringLiteral("1"), 3,
                      QStringLiteral("Gin")};
    EXPECT_TRUE(IngRowFits(fits));
    IngRow wideDisplay = fits;
    wideDisplay.display += u'a';
    EXPECT_FALSE(IngRowFits(wideDisplay));
    IngRow wideAmount = fits;
    wideAmount.amount = QString(151, u'b');
    EXPECT_FALSE(IngRowFits(wideAmount));
}

TEST(IngListItemTest, TheIdEndsTheRowAfterBlanksThatFillTheLastHundredAndFifty)
{
    const QString item = ComposeIngListItem(QStringLiteral("Gin"), 7);
    EXPECT_EQ(item.size(), 3 + 150);
    // " 7" takes two characters, so 148 blanks come before it; " 123456" takes seven and leaves
    // 143.
    EXPECT_EQ(item.right(150), QString(148, u' ') + QStringLiteral(" 7"));
    EXPECT_EQ(IngListItemName(item), QStringLiteral("Gin"));
    EXPECT_EQ(IngListItemId(item), 7);
    // The second argument sets how many characters at the end are read, and the last 50 still hold
    // the whole ID.
    EXPECT_EQ(IngListItemId(item, 50), 7);

    const QString big = ComposeIngListItem(QStringLiteral("Lime Juice"), 123456);
    EXPECT_EQ(big.right(150), QString(143, u' ') + QStringLiteral(" 123456"));
    EXPECT_EQ(IngListItemId(big), 123456);
    EXPECT_EQ(IngListItemId(ComposeIngListItem(QStringLiteral("Odd"), -3)), -3);
}

TEST(IngListItemTest, ANameReadsAsItsFirstHundredCharactersTrimmed)
{
    // The ID stands at the far end of the 150 added characters, so the first 100 of the item hold
    // only name and blanks, even for a short name.
    EXPECT_EQ(IngListItemName(ComposeIngListItem(QStringLiteral("  Gin "), 1)),
              QStringLiteral("Gin"));
    // The name has 102 characters; the first 100 are the 99 n and the X.
    const QString longName = QString(99, u'n') + QStringLiteral("XYZ");
    EXPECT_EQ(IngListItemName(ComposeIngListItem(longName, 1)), QString(99, u'n') + u'X');
}

} // namespace
