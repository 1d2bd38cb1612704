// The editor's save and Edit > Delete when a write fails, because another program reads the drink
// database or the disk is full: the failure is told, and once its cause is gone the next writes
// reach the file, as a fresh connection reads it after the program has closed its own.
#include "MixbookFixture.h"
#include "ReadLock.h"
#include "app/Globals.h"
#include "editor/AddDrink.h"
#include "kit/Controls.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using editor::AddDrink;
using namespace testing_support;
using namespace std::chrono_literals;

namespace {

class WriteFailureTest : public MixbookTest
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

    // Martini's rename is refused while fault runs the save; then the same rename and Edit >
    // Delete of Gimlet both reach the file.
    void WritesAfterAFailedSave(const std::function<void(const std::function<void()>&)>& fault)
    {
        OpenToEdit(QStringLiteral("Martini"));
        fault([this] { EXPECT_FALSE(Rename(QStringLiteral("Dry Martini"))); });
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_TRUE(platform.LastMessage().startsWith(
            QStringLiteral("The drink 'Dry Martini' could not be saved")))
            << platform.LastMessage().toStdString();
        EXPECT_FALSE(mixbook->m_db->InTransaction());

        EXPECT_TRUE(Rename(QStringLiteral("Dry Martini")));
        Delete(QStringLiteral("Gimlet"));
        EXPECT_EQ(platform.messages.size(), 2u) << "only the question of Edit > Delete";
        EXPECT_EQ(StoredAfterClosing(), QStringList({"Bronx", "Cuba Libre", "Daiquiri",
                                                     "Dry Martini", "Mojito", "Screwdriver"}));
    }

    std::unique_ptr<AddDrink> editor;
};

TEST_F(WriteFailureTest, AfterASaveTheReaderBlockedTheNextSaveAndDeleteReachTheFile)
{
    WritesAfterAFailedSave([this](const std::function<void()>& save) {
        ReadLock reader(folder.databasePath());
        save();
    });
}

TEST_F(WriteFailureTest, AfterADeleteTheReaderBlockedTheNextDeleteAndSaveReachTheFile)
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

TEST_F(WriteFailureTest, AWriteWaitsForAReaderThatEndsAfterAMoment)
{
    ReadLock reader(folder.databasePath());
    reader.ReleaseAfter(2500ms);
    Delete(QStringLiteral("Cuba Libre"));
    EXPECT_EQ(platform.messages.size(), 1u) << platform.LastMessage().toStdString();
    EXPECT_FALSE(StoredAfterClosing().contains(QStringLiteral("Cuba Libre")));
}

// No file of the process may grow past its first kilobyte, so that the save's journal cannot be
// written, as on a full disk; SIGXFSZ is ignored, so that such a write fails with EFBIG instead
// of ending the process.
class FullDisk
{
public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = m_before;
        full.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_before{};
    void (*m_handler)(int) = SIG_DFL;
};

TEST_F(WriteFailureTest, AfterASaveTheFullDiskRefusedTheNextSaveAndDeleteReachTheFile)
{
    WritesAfterAFailedSave([this](const std::function<void()>& save) {
        // A recipe that needs pages the file does not have yet.
        editor->findChild<app::TextBox*>(QStringLiteral("txtDesc"))->SetText(QString(20000, u'S'));
        FullDisk full;
        save();
    });
}

} // namespace
