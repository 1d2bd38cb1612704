// The whole program's commands: once the program's main has put them in, every menu item of
// the subsystems opens its window (the main window's own items are tested with the window).
#include "main/ProgramCommands.h"
#include "MixbookFixture.h"
#include "RecordingPrinter.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

using namespace testing_support;

void testing_support::InstallCommandsUnderTest(app::Mixbook& mixbook)
{
    tapster::InstallCommands(mixbook);
}

namespace {

class ProgramCommandsTest : public MixbookTest
{
protected:
    RecordingPrinter printer;
};

TEST_F(ProgramCommandsTest, EverySubsystemsMenuItemOpensItsDialog)
{
    struct Case
    {
        const char* item;
        const char* dialog;
    };
    const Case cases[] = {
        {"Merge", "DrinkMerge"},        {"Export", "DrinkExport"},
        {"FilePrint", "PrintDrinks"},   {"EditAdd", "AddDrink"},
        {"EditEdit", "AddDrink"},       {"SearchName", "NameSearch"},
        {"SearchIng", "IngSearch"},     {"SearchDesc", "DescSearch"},
        {"SearchGlass", "SelectGlass"}, {"SearchAll", "SearchAllFields"},
        {"LiquorCabinet", "Stock"},     {"ShoppingList", "ShopList"},
    };
    for (const Case& c : cases) {
        QString opened;
        // Closes the first modal dialog that comes up, so that the command returns.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&opened, &closer] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened = dialog->objectName();
                closer.stop();
                dialog->done(QDialog::Rejected);
            }
        });
        closer.start(10);
        Trigger(QString::fromLatin1(c.item));
        EXPECT_EQ(opened, QString::fromLatin1(c.dialog)) << c.item;
    }
}

TEST_F(ProgramCommandsTest, DeleteAsksBeforeItDeletes)
{
    platform.answers.push_back(app::MessageAnswer::No);
    Trigger(QStringLiteral("EditDelete"));
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(ListRows().size(), 7);
}

} // namespace
