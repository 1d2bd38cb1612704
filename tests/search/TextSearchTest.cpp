// The four text searches driven through the Search menu on a loaded main window: hits in each
// layout, searches without hits, the pattern's edges, the dialogs' texts, help and state.
#include "search/TextSearch.h"
#include "MixbookFixture.h"
#include "search/TextSearchDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace testing_support;

namespace {

// Looks a control up by type and object name. A missing one is recorded as a failure but still
// returned as null, since ASSERT_NE can't be used in a function that returns a value; callers that
// dereference the result rely on the name being right.
template <class Control> Control* Find(QWidget& dialog, const char* name)
{
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

QLineEdit* SearchText(QWidget& dialog)
{
    return Find<QLineEdit>(dialog, "SearchText");
}

// Gives the dialog classes one function signature returning the common base, so that a table of
// cases can hold a plain pointer to each instance.
template <class Dialog> search::TextSearchDialog& Make(app::Mixbook& mixbook)
{
    return mixbook.FindOrCreate<Dialog>();
}

// Sends a real mouse click, so the button's own signal path runs. The null check lets a wrong name
// fail the test without crashing it.
void Click(QWidget& dialog, const char* control)
{
    if (auto* widget = Find<QAbstractButton>(dialog, control))
        QTest::mouseClick(widget, Qt::LeftButton);
}

// Names in by-name order: Cuba Libre (Null recipe), Daiquiri, Gin Fizz, Ginger Rogers, Martini,
// Pink Gin, Screwdriver, Virgin Mary. "gin" lies in names, in recipes and in ingredients.
class TextSearchTest : public MixbookTest
{
protected:
    // The drinks are listed out of name order, so a sorted result can't come from insertion order.
    // For "gin", Martini is a hit by ingredient alone and Virgin Mary by name alone, which tells
    // the searches apart.
    std::vector<makedb::DrinkData> drinks() override
    {
        return {
            Drink("Gin Fizz", 1, "Shake the gin with lemon juice and sugar; top with soda.",
                  {{"2 Ounces", "Gin"}, {"1 Ounce", "Lemon Juice"}, {"3 Ounces", "Club Soda"}}),
            Drink("Ginger Rogers", 3, "Build over ice.",
                  {{"1.5 Ounces", "Vodka"}, {"4 Ounces", "Ginger Ale"}}),
            Drink("Pink Gin", 15, "Swirl the bitters, add the gin.",
                  {{"2 Ounces", "Gin"}, {"2 Dashes", "Angostura Bitters"}}),
            Drink("Virgin Mary", 3, "Stir with ice.",
                  {{"6 Ounces", "Tomato Juice"}, {"1 Dash", "Tabasco"}}),
            Drink("Martini", 15, "Stir with ice and strain.",
                  {{"2 Ounces", "Gin"}, {".5 Ounce", "Dry Vermouth"}}),
            Drink("Daiquiri", 23, "Shake hard with ice.",
                  {{"2 Ounces", "Light Rum"}, {"1 Ounce", "Lime Juice"}}),
            Drink("Screwdriver", 3, "Build over ice.",
                  {{"1.5 Ounces", "Vodka"}, {"4 Ounces", "Orange Juice"}}),
            Drink("Cuba Libre", 3, "", {{"2 Ounces", "Light Rum"}, {"4 Ounces", "Cola"}}),
        };
    }

    void SetUp() override
    {
        MixbookTest::SetUp();
        // Needs the database and window that the base SetUp makes. The recipe above is given as
        // empty text, which the pattern "*" would match; Null matches no pattern, and the recipe
        // searches below count on that.
        mixbook->m_db->Execute(
            QStringLiteral("UPDATE Drinks SET Description = NULL WHERE Name = 'Cuba Libre'"));
    }

    // Opens a Search menu item and runs act inside the dialog's modal loop; a dialog that act
    // leaves open is cancelled so that the command returns and recounts.
    void Open(const QString& item, const std::function<void(search::TextSearchDialog&)>& act)
    {
        // Everything the timer's lambda captures by reference is local to this call, and so is the
        // timer, so the lambda can't run after they are gone.
        bool ran = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog =
                qobject_cast<search::TextSearchDialog*>(QApplication::activeModalWidget());
            // An ASSERT inside the lambda leaves only the lambda, so ran stays false and the check
            // after the command fails as well.
            ASSERT_NE(dialog, nullptr) << item.toStdString() << " opened no modal dialog";
            ran = true;
            act(*dialog);
            // Without this the modal loop would go on and Trigger below would never return. It
            // also means that a test must read the dialog's visibility inside act: after Open it
            // is closed either way.
            if (dialog->isVisible())
                dialog->reject();
        });
        // Must be started before the command, because Trigger blocks while the dialog is open. The
        // zero timeout is then delivered by the dialog's own event loop.
        timer.start(0);
        Trigger(item);
        // If the command opens no dialog and runs no event loop, the timer dies unfired and this
        // is the check that notices.
        EXPECT_TRUE(ran) << item.toStdString();
    }

    // One search as the user makes it: the option, the text, then a click on OK.
    void Search(search::TextSearchDialog& dialog, const QString& text, bool matchFirst)
    {
        // One of the two options is clicked every time, because the dialog remembers the last
        // choice and a case would otherwise inherit it from the case before.
        Click(dialog, matchFirst ? "MatchFirst" : "MatchAll");
        SearchText(dialog)->setText(text);
        Click(dialog, "OK");
    }

    // Set inside act, where the dialog's state is still the command's own doing, and checked after
    // Open returns.
    bool stillOpen = false;
};

// One search and the rows it should leave, in list order. The hits test reads hits.first(), so its
// cases need at least one hit; the test without hits leaves the list empty.
struct HitCase
{
    const char* item;
    QString text;
    bool matchFirst;
    QStringList hits;
};

TEST_F(TextSearchTest, HitsInTheNamesLayoutReplaceTheListAndShowTheFirst)
{
    const QStringList everyDrink{"Cuba Libre", "Daiquiri", "Gin Fizz",    "Ginger Rogers",
                                 "Martini",    "Pink Gin", "Screwdriver", "Virgin Mary"};
    // A Null recipe matches neither "" nor "*", so searching the recipes for everything still
    // leaves Cuba Libre out.
    QStringList withRecipe = everyDrink;
    withRecipe.removeOne(QStringLiteral("Cuba Libre"));
    // With matchFirst, "gin" becomes "gin*" and loses Pink Gin and Virgin Mary, where it stands
    // later in the name. In "p?nk*" the typed wildcards work: ? takes the "i" of Pink. "cola"
    // under SearchAll shows that a Null recipe doesn't keep a drink from being found by its
    // ingredient.
    const std::vector<HitCase> cases{
        {"SearchName", "gin", false, {"Gin Fizz", "Ginger Rogers", "Pink Gin", "Virgin Mary"}},
        {"SearchName", "gin", true, {"Gin Fizz", "Ginger Rogers"}},
        {"SearchName", "", false, everyDrink},
        {"SearchName", "", true, everyDrink},
        {"SearchName", "*", true, everyDrink},
        {"SearchName", "p?nk*", true, {"Pink Gin"}},
        {"SearchIng", "gin", false, {"Gin Fizz", "Ginger Rogers", "Martini", "Pink Gin"}},
        {"SearchIng", "juice", false, {"Daiquiri", "Gin Fizz", "Screwdriver", "Virgin Mary"}},
        {"SearchDesc", "gin", false, {"Gin Fizz", "Pink Gin"}},
        {"SearchDesc", "", false, withRecipe},
        {"SearchDesc", "*", true, withRecipe},
        {"SearchAll",
         "gin",
         false,
         {"Gin Fizz", "Ginger Rogers", "Martini", "Pink Gin", "Virgin Mary"}},
        {"SearchAll", "cola", false, {"Cuba Libre"}},
        {"SearchAll", "strain", false, {"Martini"}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 \"%2\" %3")
                         .arg(QLatin1String(c.item), c.text,
                              c.matchFirst ? QStringLiteral("first") : QStringLiteral("all"))
                         .toStdString());
        // The case before has replaced the list with its hits, so the full by-name list is put
        // back first.
        Trigger(QStringLiteral("ShowAll"));
        // The platform counts beeps for the whole test, so the count starts again for each case.
        platform.beeps = 0;
        Open(QString::fromLatin1(c.item), [&](search::TextSearchDialog& dialog) {
            Search(dialog, c.text, c.matchFirst);
            stillOpen = dialog.isVisible();
        });
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(platform.beeps, 0);
        EXPECT_EQ(ListRows(), c.hits);
        EXPECT_EQ(mixbook->DrinkName->text(), c.hits.first());
        // The counter counts the hits and not the collection: the two names starting with "gin"
        // give "Drink 1 of 2".
        EXPECT_EQ(Counter(), QStringLiteral("Drink 1 of %1").arg(c.hits.size()));
    }
}

// The search text has no length limit of its own: past 32,767 characters every one counts.
TEST_F(TextSearchTest, ALongTextIsSearchedToItsLastCharacter)
{
    // hex() writes two digits for each zero byte and each "00" becomes one x, so zeroblob(40000)
    // makes a name of 40,000 characters. The second name has 35,000: a search text cut at 32,767
    // would find both drinks, the full text only the first.
    mixbook->m_db->Execute(QStringLiteral(
        "UPDATE Drinks SET Name = replace(hex(zeroblob(40000)), '00', 'x') WHERE Name = 'Martini';"
        "UPDATE Drinks SET Name = replace(hex(zeroblob(35000)), '00', 'x') WHERE Name = "
        "'Daiquiri'"));
    const QString text(40000, u'x');
    Open(QStringLiteral("SearchName"), [&](search::TextSearchDialog& dialog) {
        Search(dialog, text, false);
        // QLineEdit cuts its text at 32,767 characters unless its maximum length is raised, so
        // this fails if the dialog leaves the default.
        EXPECT_EQ(SearchText(dialog)->text().size(), 40000);
    });
    ASSERT_EQ(ListRows().size(), 1);
    // Compared inside EXPECT_TRUE so that a mismatch doesn't print two 40,000-character texts.
    EXPECT_TRUE(ListRows().front() == text);
}

TEST_F(TextSearchTest, HitsInTheGroupedLayoutsKeepTheDisplay)
{
    struct GroupCase
    {
        const char* layout;
        const char* item;
        QStringList rows;
    };
    // Groups without a hit are left out. Ginger Rogers is found through its ginger ale but stands
    // under Vodka, the group it belongs to. The glasses come in the order of their numbers in
    // drinks(), 1, 3 and 15, and not by name.
    const std::vector<GroupCase> cases{
        {"mnuSortPrimary",
         "SearchIng",
         {"+ Gin", "Gin Fizz", "Martini", "Pink Gin", "+ Vodka", "Ginger Rogers"}},
        {"mnuSortGlass",
         "SearchName",
         {"+ Collins Glass", "Gin Fizz", "+ Highball Glass", "Ginger Rogers", "Virgin Mary",
          "+ Cocktail Glass", "Pink Gin"}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.layout);
        Trigger(QString::fromLatin1(c.layout));
        // Read after the layout command, which sets it, and compared after the search to show that
        // the layout is kept.
        const QString mode = mixbook->m_sViewMode;
        Open(QString::fromLatin1(c.item), [&](search::TextSearchDialog& dialog) {
            Search(dialog, QStringLiteral("gin"), false);
        });
        EXPECT_EQ(ListRows(), c.rows);
        // Cuba Libre is the drink shown since loading. It is not among the hits, so a search that
        // moved the display would be seen here.
        EXPECT_EQ(mixbook->DrinkName->text(), QStringLiteral("Cuba Libre"));
        // Group rows are not counted: the first case has 6 rows with 2 groups, the second 7 rows
        // with 3, and both leave 4 drinks.
        EXPECT_EQ(Counter(), QStringLiteral("4 Drinks"));
        EXPECT_EQ(mixbook->m_sViewMode, mode);
    }
}

TEST_F(TextSearchTest, NoHitsBeepOnceEmptyTheTextAndChangeNothing)
{
    // Spaces count as typed. "gin " becomes "gin *", which neither "Gin" nor "Ginger Ale" matches,
    // while a trimmed "gin*" would give four drinks. "juice" ends the ingredient names but starts
    // none, and "cola" is an ingredient that no recipe mentions.
    const std::vector<HitCase> cases{
        {"SearchName", "xyz", false, {}},  {"SearchName", " gin", true, {}},
        {"SearchIng", "gin ", true, {}},   {"SearchIng", "juice", true, {}},
        {"SearchDesc", "cola", false, {}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(QLatin1String(c.item), c.text).toStdString());
        // A drink other than the first is shown and selected, so a refill would show.
        Trigger(QStringLiteral("ShowAll"));
        // Rows count from 0, so index 4 is Martini, the fifth of the eight names, and the counter
        // says "Drink 5 of 8".
        mixbook->DrinkList->SetListIndex(4);
        mixbook->DrinkListClick();
        const QStringList rows = ListRows();
        platform.beeps = 0;
        Open(QString::fromLatin1(c.item), [&](search::TextSearchDialog& dialog) {
            Search(dialog, c.text, c.matchFirst);
            // These checks run while the dialog is open, because the command recounts once it
            // closes and could hide a change made by the search itself.
            EXPECT_EQ(platform.beeps, 1);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(SearchText(dialog)->text(), QString());
            EXPECT_EQ(ListRows(), rows);
            EXPECT_EQ(mixbook->DrinkList->ListIndex(), 4);
            EXPECT_EQ(mixbook->DrinkName->text(), QStringLiteral("Martini"));
            EXPECT_EQ(Counter(), QStringLiteral("Drink 5 of 8"));
            // The busy pointer has to be gone as soon as the search ends, not just when the dialog
            // closes.
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            Click(dialog, "Cancel");
            stillOpen = dialog.isVisible();
        });
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(ListRows(), rows);
        EXPECT_EQ(Counter(), QStringLiteral("Drink 5 of 8"));
    }
}

TEST_F(TextSearchTest, EnterSearchesAndEscCancels)
{
    // Enter finds the one pink drink; Esc then closes without searching for the text typed.
    const struct
    {
        Qt::Key key;
        QString text;
    } presses[] = {{Qt::Key_Return, "pink"}, {Qt::Key_Escape, "gin"}};
    // The order of the presses matters. Enter leaves Pink Gin alone in the list, and Esc must keep
    // that row; if it searched for "gin", the list would grow to four drinks.
    for (const auto& press : presses) {
        Open(QStringLiteral("SearchName"), [&](search::TextSearchDialog& dialog) {
            SearchText(dialog)->setText(press.text);
            QTest::keyClick(SearchText(dialog), press.key);
            stillOpen = dialog.isVisible();
        });
        EXPECT_FALSE(stillOpen) << press.text.toStdString();
        EXPECT_EQ(ListRows(), QStringList{"Pink Gin"});
        EXPECT_EQ(Counter(), QStringLiteral("Drink 1 of 1"));
    }
}

TEST_F(TextSearchTest, TheOptionAndThePlaceOutliveAnOpeningButTheTextDoesNot)
{
    QPoint place;
    Open(QStringLiteral("SearchName"), [&](search::TextSearchDialog& dialog) {
        // A dialog that has not been used before starts with MatchAll; the second opening below
        // must differ from this.
        EXPECT_TRUE(Find<QRadioButton>(dialog, "MatchAll")->isChecked());
        dialog.move(dialog.pos() + QPoint(37, 23));
        // Read back instead of computed, so the comparison uses the position the window really
        // reports after the move.
        place = dialog.pos();
        Search(dialog, QStringLiteral("gin"), true);
    });
    EXPECT_EQ(ListRows(), (QStringList{"Gin Fizz", "Ginger Rogers"}));

    Open(QStringLiteral("SearchName"), [&](search::TextSearchDialog& dialog) {
        EXPECT_TRUE(Find<QRadioButton>(dialog, "MatchFirst")->isChecked());
        EXPECT_FALSE(Find<QRadioButton>(dialog, "MatchAll")->isChecked());
        EXPECT_EQ(SearchText(dialog)->text(), QString());
        // The text has the focus again on reopening, so the user can type at once although the
        // last click was on OK.
        EXPECT_EQ(dialog.focusWidget(), SearchText(dialog));
        EXPECT_EQ(dialog.pos(), place);
        SearchText(dialog)->setText(QStringLiteral("vir"));
        Click(dialog, "OK");
    });
    EXPECT_EQ(ListRows(), QStringList{"Virgin Mary"});
}

TEST_F(TextSearchTest, WithoutALayoutOkChangesNothingButThePointer)
{
    Trigger(QStringLiteral("ShowAll"));
    const QStringList rows = ListRows();
    // An empty view mode names no layout, so OK has no search to run. The list was filled before,
    // so a change to its rows would show.
    mixbook->m_sViewMode.clear();
    Open(QStringLiteral("SearchName"), [&](search::TextSearchDialog& dialog) {
        Search(dialog, QStringLiteral("gin"), false);
        EXPECT_TRUE(dialog.isVisible());
        // The text is kept here, unlike after a search without hits, which empties it.
        EXPECT_EQ(SearchText(dialog)->text(), QStringLiteral("gin"));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    // Neither count was reset, so nothing may have beeped or shown a message since the fixture was
    // set up.
    EXPECT_EQ(platform.beeps, 0);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(ListRows(), rows);
    EXPECT_EQ(mixbook->DrinkName->text(), QStringLiteral("Cuba Libre"));
}

TEST_F(TextSearchTest, AnEngineErrorIsShownAndTheDialogStaysOpen)
{
    // Takes away the stored query that a name search runs in the by-name layout, so the engine
    // fails in the middle of the command.
    mixbook->m_db->Execute(
        QStringLiteral("DELETE FROM StoredQueries WHERE Name = 'NameSearchByName'"));
    const QStringList rows = ListRows();
    Open(QStringLiteral("SearchName"), [&](search::TextSearchDialog& dialog) {
        Search(dialog, QStringLiteral("gin"), false);
        EXPECT_TRUE(dialog.isVisible());
        // The pointer must be restored on the error path too, before the dialog closes.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    });
    // An ASSERT, because LastMessage below needs a message to return.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.LastMessage().contains(QStringLiteral("NameSearchByName")))
        << platform.LastMessage().toStdString();
    EXPECT_EQ(ListRows(), rows);
}

TEST_F(TextSearchTest, EachDialogShowsItsTextsAndOpensItsHelpTopic)
{
    struct DialogCase
    {
        // Points at an instance of Make, which finds or creates the dialog in the window under
        // test.
        search::TextSearchDialog& (*make)(app::Mixbook&);
        QString caption;
        QString note;
        int topic;
    };
    const QString note = QStringLiteral("Enter the text to search for and click on Ok.");
    const std::vector<DialogCase> cases{
        {&Make<search::NameSearch>, "Search Drinks By Name", note, 201},
        {&Make<search::IngSearch>, "Search Drinks By Ingredient", note, 204},
        {&Make<search::DescSearch>, "Search Drinks By Recipe", note, 204},
        {&Make<search::SearchAllFields>, "Search Drinks By All Fields",
         note + "  Please note that this search takes longer than the other ones.", 205},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        search::TextSearchDialog& dialog = c.make(*mixbook);
        // Shown directly and not through the menu, so no modal loop holds up the test.
        dialog.show();
        dialog.activateWindow();
        // F1 is sent only once the dialog is the active window; activation may arrive later than
        // the call that asks for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }));
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text(), c.note);
        EXPECT_EQ(dialog.HelpTopic(), c.topic);
        QTest::keyClick(SearchText(dialog), Qt::Key_F1);
        ASSERT_FALSE(platform.helpStarts.empty());
        EXPECT_EQ(platform.helpStarts.back().file, folder.file(QStringLiteral("tapster.hlp")));
        EXPECT_EQ(platform.helpStarts.back().topic, c.topic);
        EXPECT_TRUE(dialog.isVisible());
        // Hidden again so that the next dialog can become the active one.
        dialog.hide();
    }
    // One help start for each dialog, so a single F1 must not open the help twice.
    EXPECT_EQ(platform.helpStarts.size(), cases.size());
}

TEST(SearchPatternTest, TheTextStaysAsTypedInsideTheWildcards)
{
    struct PatternCase
    {
        QString text;
        bool matchAll;
        QString pattern;
    };
    // A star always follows the text, and one precedes it only with matchAll, so an empty text
    // gives "**" or "*". Spaces, brackets and question marks pass through unescaped, which lets
    // the user type wildcards.
    for (const PatternCase& c : std::vector<PatternCase>{{"gin", true, "*gin*"},
                                                         {"gin", false, "gin*"},
                                                         {"", true, "**"},
                                                         {"", false, "*"},
                                                         {" gin ", false, " gin *"},
                                                         {"[a-c]?", true, "*[a-c]?*"}})
        EXPECT_EQ(search::SearchPattern(c.text, c.matchAll), c.pattern) << c.text.toStdString();
}

} // namespace
