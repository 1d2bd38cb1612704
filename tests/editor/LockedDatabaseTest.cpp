// The editor's save and Edit > Delete while another program reads the drink database: a write
// the reader blocks fails and says so, and once the reader is gone the next writes reach the
// file, as a fresh connection reads it after the program has closed its own.
#include "MixbookFixture.h"
#include "ReadLock.h"
#include "app/Globals.h"
#include "editor/AddDrink.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using editor::AddDrink;
using namespace testing_support;
using namespace std::chrono_literals;

namespace {

class LockedDatabaseTest : public MixbookTest
{
protected:
    void TearDown() override
    {
        editor.reset();
        g_bEditDrink = 0;
        MixbookTest::TearDown();
    }

    // The editor as Edit > Edit opens it on a drink.
    void OpenToEdit(const QString& drink)
    {
        mixbook->DrinkList->SetListIndex(ListRows().indexOf(drink));
        mixbook->ShowDrink(drink);
        g_bEditDrink = -1;
        editor = std::make_unique<AddDrink>(*mixbook);
        EXPECT_TRUE(editor->Load());
        editor->show();
    }
    // The edited drink's name changed and OK clicked; true when the editor closed.
    bool Rename(const QString& name)
    {
        editor->findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(name);
        editor->findChild<QPushButton*>(QStringLiteral("OK"))->click();
        return !editor->isVisible();
    }
    void Delete(const QString& drink)
    {
        mixbook->DrinkList->SetListIndex(ListRows().indexOf(drink));
        Trigger(QStringLiteral("EditDelete"));
    }
    // The drinks in the file once the program has closed its connection.
    QStringList StoredAfterClosing()
    {
        editor.reset();
        mixbook.reset();
        return Column(*folder.open(), QStringLiteral("SELECT Name FROM Drinks ORDER BY Name"),
                      QStringLiteral("Name"));
    }

    std::unique_ptr<AddDrink> editor;
};

TEST_F(LockedDatabaseTest, AfterASaveTheReaderBlockedTheNextSaveAndDeleteReachTheFile)
{
    OpenToEdit(QStringLiteral("Martini"));
    ReadLock reader(folder.databasePath());
    EXPECT_FALSE(Rename(QStringLiteral("Dry Martini")));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.LastMessage().startsWith(
        QStringLiteral("The drink 'Dry Martini' could not be saved")))
        << platform.LastMessage().toStdString();
    EXPECT_FALSE(mixbook->m_db->InTransaction());

    reader.Release();
    EXPECT_TRUE(Rename(QStringLiteral("Dry Martini")));
    Delete(QStringLiteral("Gimlet"));
    EXPECT_EQ(platform.messages.size(), 2u) << "only the question of Edit > Delete";
    EXPECT_EQ(StoredAfterClosing(), QStringList({"Bronx", "Cuba Libre", "Daiquiri", "Dry Martini",
                                                 "Mojito", "Screwdriver"}));
}

TEST_F(LockedDatabaseTest, AfterADeleteTheReaderBlockedTheNextDeleteAndSaveReachTheFile)
{
    ReadLock reader(folder.databasePath());
    Delete(QStringLiteral("Cuba Libre"));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_TRUE(
        platform.LastMessage().startsWith(QStringLiteral("'Cuba Libre' could not be deleted")))
        << platform.LastMessage().toStdString();
    EXPECT_TRUE(ListRows().contains(QStringLiteral("Cuba Libre")));
    EXPECT_FALSE(mixbook->m_db->InTransaction());

    reader.Release();
    Delete(QStringLiteral("Cuba Libre"));
    OpenToEdit(QStringLiteral("Bronx"));
    EXPECT_TRUE(Rename(QStringLiteral("Bronx Cocktail")));
    EXPECT_EQ(platform.messages.size(), 3u) << "only the second question";
    EXPECT_EQ(StoredAfterClosing(), QStringList({"Bronx Cocktail", "Daiquiri", "Gimlet", "Martini",
                                                 "Mojito", "Screwdriver"}));
}

TEST_F(LockedDatabaseTest, AWriteWaitsForAReaderThatEndsAfterAMoment)
{
    ReadLock reader(folder.databasePath());
    reader.ReleaseAfter(2500ms);
    Delete(QStringLiteral("Cuba Libre"));
    EXPECT_EQ(platform.messages.size(), 1u) << platform.LastMessage().toStdString();
    EXPECT_FALSE(StoredAfterClosing().contains(QStringLiteral("Cuba Libre")));
}

} // namespace
