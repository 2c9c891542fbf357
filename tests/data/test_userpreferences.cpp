// The user's preferences in the settings database: the delivered row, a value stored by one reader
// seen by every later one and after the program starts again, the toolbar flags in one update, and
// nothing ever written Null.

#include "data/userpreferences.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::data;
using dorvik::testing::fileField;
using dorvik::testing::setFileField;
using dorvik::testing::TempProgramFolder;

TEST(UserPreferences, TheDeliveredRowHoldsTheDefaults)
{
    TempProgramFolder program;
    UserPreferences prefs(program.settingsDatabase());
    EXPECT_EQ(prefs.units(), "English");
    EXPECT_EQ(prefs.formBackColor(), 0xE0E0E0u);
    EXPECT_TRUE(prefs.printMultigraphColor());
    EXPECT_TRUE(prefs.showNewWorksheet());
    EXPECT_EQ(prefs.displayState(), "ALL");
    ASSERT_EQ(toolbarFlags().size(), 20u);
    for (const ToolbarFlag& f : toolbarFlags())
        EXPECT_TRUE(prefs.toolbarFlag(QString::fromLatin1(f.field))) << f.field;
}

TEST(UserPreferences, WhatOneReaderStoresHoldsForEveryLaterOneAndAfterARestart)
{
    TempProgramFolder program;
    // Two windows each holding the row, as two job windows do.
    DataControl first(QStringLiteral("user"));
    first.setDatabaseName(program.settingsDatabase());
    UserPreferences one(first);
    DataControl second(QStringLiteral("user"));
    second.setDatabaseName(program.settingsDatabase());
    UserPreferences other(second);

    one.setUsername("R. Ortega");
    one.setUnits("Metric");
    one.setFormBackColor(0x10C0FF);
    one.setPrintMultigraphColor(false);
    one.setShowNewWorksheet(false);
    one.setDisplayState("SOIL");
    one.setToolbarButtons({{"Zoom", false}, {"userload", false}});

    // The other control reads the stored values once it reads the row again.
    second.refresh();
    EXPECT_EQ(other.units(), "Metric");
    EXPECT_FALSE(other.toolbarFlag("showzoomicon"));

    // The next run of the program: a fresh control on the same file.
    UserPreferences restarted(program.settingsDatabase());
    EXPECT_EQ(restarted.username(), "R. Ortega");
    EXPECT_EQ(restarted.units(), "Metric");
    EXPECT_EQ(restarted.formBackColor(), 0x10C0FFu);
    EXPECT_FALSE(restarted.printMultigraphColor());
    EXPECT_FALSE(restarted.showNewWorksheet());
    EXPECT_EQ(restarted.displayState(), "SOIL");
    for (const ToolbarFlag& f : toolbarFlags()) {
        const bool hidden = QLatin1String(f.buttonKey) == QLatin1String("Zoom")
                            || QLatin1String(f.buttonKey) == QLatin1String("userload");
        EXPECT_EQ(restarted.toolbarFlag(QString::fromLatin1(f.field)), !hidden) << f.field;
    }
    // Stored as the file's Yes/No values, never Null.
    EXPECT_FALSE(fileField(program.settingsDatabase(), "user", "showzoomicon").isNull());
}

TEST(UserPreferences, ReadsStoredValuesAsTheirReadersDo)
{
    TempProgramFolder program;
    const QString db2 = program.settingsDatabase();
    struct Case {
        Value stored;
        bool newWorksheet;
        bool colourGraphs;
    };
    // Null counts as a new worksheet; only a stored True prints graphs in colour.
    const Case cases[] = {{Value::null(), true, false}, {Value(false), false, false}, {Value(true), true, true}};
    for (const Case& c : cases) {
        setFileField(db2, "user", "ShowNewWorksheet", c.stored);
        setFileField(db2, "user", "printmultigraphcolor", c.stored);
        UserPreferences read(db2);
        EXPECT_EQ(read.showNewWorksheet(), c.newWorksheet);
        EXPECT_EQ(read.printMultigraphColor(), c.colourGraphs);
    }
}
