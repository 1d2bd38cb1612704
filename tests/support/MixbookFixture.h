// A loaded main window on a program folder of its own, with the recording platform installed.
#pragma once

#include "Fixture.h"
#include "RecordingPlatform.h"
#include "app/Mixbook.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace testing_support {

// The small collection most window tests use: three liquors, several glasses; names in the
// by-name order: Bronx, Cuba Libre, Daiquiri, Gimlet, Martini,
// Mojito, Screwdriver.
std::vector<makedb::DrinkData> SmallCollection();

// The commands of the subsystem a test program tests, which the program's main puts into the
// main window beside the window's own. Each test program that uses MixbookTest defines it.
void InstallCommandsUnderTest(app::Mixbook& mixbook);

class MixbookTest : public ::testing::Test
{
protected:
    // Creates the database from drinks() and loads the window; override drinks() to change it.
    void SetUp() override;
    void TearDown() override;
    virtual std::vector<makedb::DrinkData> drinks() { return SmallCollection(); }

    // The texts of the list's rows, group rows marked with a leading "+ ".
    QStringList ListRows() const;
    QString Counter() const { return mixbook->DrinkCount->Caption(); }
    // Runs a menu item as the user would.
    void Trigger(const QString& item);

    ProgramFolder folder;
    RecordingPlatform platform;
    std::unique_ptr<app::Mixbook> mixbook;
};

} // namespace testing_support
