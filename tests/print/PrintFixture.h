// What the report, dialog and real-printer tests share: the collection they print, a fixed
// print time in a US setting, and a loaded main window with the recording printer installed.
#pragma once

#include "MixbookFixture.h"
#include "RecordingPrinter.h"
#include "print/PageEngine.h"

#include <QLocale>

namespace testing_support {

inline const QDateTime kPrintTime(QDate(1998, 12, 5), QTime(18, 28, 54));

// The small collection and two drinks the layouts treat apart: five ingredient lines and a long
// recipe with line breaks, and one line with an empty recipe. By name: Bronx, Cuba Libre,
// Daiquiri, Gimlet, Kir Royale, Long Island Iced Tea, Martini, Mojito, Screwdriver.
inline std::vector<makedb::DrinkData> PrintCollection()
{
    auto drinks = SmallCollection();
    drinks.push_back(
        Drink("Long Island Iced Tea", 1,
              "Fill a tall glass with ice.\r\nPour in the vodka, the gin, the rum and the tequila, "
              "then the triple sec, and top it up with cola until the colour looks like tea; stir "
              "once and serve with a wedge of lemon and a long straw.",
              {{".5 Ounce", "Vodka"},
               {".5 Ounce", "Gin"},
               {".5 Ounce", "Light Rum"},
               {".5 Ounce", "Tequila"},
               {"4 Ounces", "Cola"}}));
    drinks.push_back(Drink("Kir Royale", 13, "", {{".5 Ounce", "Creme de Cassis"}}));
    return drinks;
}

class PrintTest : public MixbookTest
{
protected:
    std::vector<makedb::DrinkData> drinks() override { return PrintCollection(); }

    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MixbookTest::SetUp();
        for (int n = 25; n <= 48; ++n)
            printer.NamePicture(mixbook->Glasses().Picture(n),
                                QStringLiteral("Glasses(%1)").arg(n));
    }
    void TearDown() override
    {
        MixbookTest::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    RecordingPrinter printer{
        {QStringLiteral("Recorder"), QStringLiteral("Inkjet"), QStringLiteral("Plotter")}};
};

} // namespace testing_support
