// The main window's start-up on real database files: a normal start, a missing file, a file
// that is no database, and a collection whose first drink has no lines.
#include "MixbookFixture.h"
#include "app/Splash.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using namespace testing_support;

namespace {

using StartupTest = MixbookTest;

TEST_F(StartupTest, NormalStartListsEveryDrinkAndShowsTheFirst)
{
    // The rows come in name order, so Bronx is the drink that the checks on the display below
    // expect.
    EXPECT_EQ(ListRows(), QStringList({"Bronx", "Cuba Libre", "Daiquiri", "Gimlet", "Martini",
                                       "Mojito", "Screwdriver"}));
    EXPECT_EQ(mixbook->DrinkList->ListIndex(), 0);
    // The list index counts from 0 and the caption from 1, so index 0 of seven rows reads "Drink 1
    // of 7".
    EXPECT_EQ(Counter(), "Drink 1 of 7");
    EXPECT_EQ(mixbook->DrinkName->text(), "Bronx");
    // Each line is the amount, a space and the ingredient, and the last line ends with CR LF too.
    // The copy command's text depends on that ending.
    EXPECT_EQ(mixbook->Ingredients->Text(),
              "1.5 Ounces Gin\r\n.5 Ounce Sweet Vermouth\r\n1 Ounce Orange Juice\r\n");
    EXPECT_EQ(mixbook->Description->Text(), "Shake with ice.");
    EXPECT_EQ(mixbook->GlassType->text(), "15");
    EXPECT_EQ(mixbook->GlassName->text(), "Cocktail Glass");
    EXPECT_FALSE(mixbook->Holder->pixmap().isNull());
    EXPECT_EQ(mixbook->StatusBar->Caption(), QString());
    EXPECT_EQ(mixbook->m_sViewMode, "Names");
    EXPECT_NE(mixbook->m_db, nullptr);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(mixbook->windowTitle(), "Tapster '96");
}

TEST_F(StartupTest, CopyToClipboardGivesTheDisplayedDrinkWithCrLf)
{
    mixbook->ShowDrink("Gimlet");
    Trigger("mnuEditCopy");
    // The name is followed by two line ends, the ingredient text by one on top of its own last
    // one, and the recipe and the glass name by two each.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "Gimlet\r\n\r\n2 Ounces Gin\r\n.75 Ounce Lime Juice\r\n\r\nShake and strain.\r\n\r\n"
              "Cocktail Glass\r\n\r\n");
}

TEST(StartupWithoutDatabase, MissingFileGivesTheMessageAndAnEmptyWindow)
{
    ProgramFolder folder;
    // The recorder is not handed to the window, yet it catches the window's messages, so it must
    // exist before Load runs. Declared earlier, it also outlives the window.
    RecordingPlatform platform;
    app::Mixbook mixbook(folder.path());
    mixbook.Load();
    // An assertion, because the next lines read messages[0] and must not run on an empty list.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "The Drink Database 'DRINKS96.MDB' was not found");
    EXPECT_EQ(platform.messages[0].title, "Tapster");
    EXPECT_EQ(platform.messages[0].icon, app::MessageIcon::None);
    EXPECT_EQ(mixbook.DrinkList->ListCount(), 0);
    EXPECT_EQ(mixbook.DrinkCount->Caption(), QString());
    EXPECT_EQ(mixbook.m_sViewMode, QString());
    EXPECT_EQ(mixbook.m_db, nullptr);
    EXPECT_FALSE(QFile::exists(folder.databasePath())) << "the program must never create it";

    // The commands that test the layout first still work: Show All only recounts.
    mixbook.MenuItem("ShowAll")->trigger();
    EXPECT_EQ(mixbook.DrinkCount->Caption(), "0 Drinks");
    mixbook.MenuItem("mnuSortGlass")->trigger();
    mixbook.MenuItem("mnuEditCopy")->trigger();
    // With every field empty only the separators are left: 2 after the name, 1 after the
    // ingredients, 2 after the recipe and 2 after the glass, 7 in all.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(platform.messages.size(), 1u);
    // Null means that each wait cursor set on the way was restored, on the failing path too.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(StartupWithoutDatabase, AClickOnTheEmptyListCountsNoDrinks)
{
    ProgramFolder folder;
    RecordingPlatform platform;
    app::Mixbook mixbook(folder.path());
    mixbook.Load();
    mixbook.show();
    // The click below needs a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mixbook));
    // Item views take mouse events on their viewport. With no rows the point hits no item, so the
    // index stays -1 while the counter is still rewritten.
    QTest::mouseClick(mixbook.DrinkList->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(mixbook.DrinkCount->Caption(), "0 Drinks");
    EXPECT_EQ(mixbook.DrinkList->ListIndex(), -1);
}

TEST(StartupWithoutDatabase, FileThatIsNoDatabaseIsReportedAndLeftAlone)
{
    ProgramFolder folder;
    RecordingPlatform platform;
    const QByteArray junk(8192, 'j');
    {
        // The inner block closes the file, which flushes the bytes to disk before the window opens
        // it.
        QFile file(folder.databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(junk);
    }
    app::Mixbook mixbook(folder.path());
    mixbook.Load();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        "The Drink Database 'DRINKS96.MDB' could not be opened"));
    EXPECT_EQ(mixbook.m_db, nullptr);
    EXPECT_EQ(mixbook.m_sViewMode, QString());
    EXPECT_EQ(mixbook.DrinkList->ListCount(), 0);
    QFile file(folder.databasePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), junk);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The extra drink is added last, but its name sorts before Bronx, so start-up selects it.
class FirstDrinkWithoutLines : public MixbookTest
{
    std::vector<makedb::DrinkData> drinks() override
    {
        auto collection = SmallCollection();
        collection.push_back(Drink("Aaa Plain Water", 3, "Pour.", {}));
        return collection;
    }
};

TEST_F(FirstDrinkWithoutLines, ListsItButShowsNothing)
{
    EXPECT_EQ(mixbook->DrinkList->List(0), "Aaa Plain Water");
    EXPECT_EQ(Counter(), "Drink 1 of 8");
    EXPECT_EQ(mixbook->DrinkName->text(), QString());
    // The drink's glass number, 3, is not shown. This agrees with DrinkLookup, which gives no row
    // for a drink without lines.
    EXPECT_EQ(mixbook->GlassType->text(), "Text1");
    EXPECT_EQ(mixbook->m_sViewMode, "Names");
}

class EmptyCollection : public MixbookTest
{
    // The database exists but holds no drinks. Unlike a missing file, this still sets the view
    // mode and the counter.
    std::vector<makedb::DrinkData> drinks() override { return {}; }
};

TEST_F(EmptyCollection, StartsWithAnEmptyListAndCounter)
{
    EXPECT_EQ(mixbook->DrinkList->ListCount(), 0);
    EXPECT_EQ(Counter(), "0 Drinks");
    EXPECT_EQ(mixbook->m_sViewMode, "Names");
    Trigger("ShowAll");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(Counter(), "0 Drinks");
}

} // namespace

namespace {

TEST(Splash, ShowsWhileTheMainWindowLoadsThenHides)
{
    ProgramFolder folder;
    folder.createDatabase(SmallCollection());
    RecordingPlatform platform;
    app::Splash splash;
    EXPECT_EQ(splash.size(), QSize(469, 263));
    // Load hands the main window to the caller, already loaded and shown, and the splash is hidden
    // by the time it returns. Declared last, the window is destroyed before the splash and the
    // folder.
    const std::unique_ptr<app::Mixbook> mixbook = splash.Load(folder.path());
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(mixbook->isVisible());
    EXPECT_EQ(mixbook->DrinkCount->Caption(), "Drink 1 of 7");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
