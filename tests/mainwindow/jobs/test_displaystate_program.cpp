// The display state of the table and grids in the whole program: starting the program applies the
// stored state and leaves it as it was, View > Table and View > Profile (and their toolbar buttons)
// change it for the next start, and a new user can open the soil grid and type a soil profile into it.
#include "realmainwindow.h"

#include "jobwindow/frmdocument.h"
#include "mainwindow/jobwindowfactory.h"
#include "run/runcommands.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::mainwindow;
using namespace dorvik::mainwindow::testing;

namespace {

enum SoilColumn { Depth = 0, SoilType = 1 };

class DisplayStateInTheProgram : public RealMainWindow {
protected:
    void installMoreCommands() override { run::installRunCommands(); }
    void uninstallMoreCommands() override { run::uninstallRunCommands(); }

    QString settings() const { return program.settingsDatabase(); }
    Value storedState() { return fileField(settings(), "user", "displaystate"); }
    void storeState(const Value& state) { setFileField(settings(), "user", "displaystate", state); }

    bool tableShown(jobwindow::frmdocument* w) const { return !w->DbgPlates->isHidden(); }
    bool soilShown(jobwindow::frmdocument* w) const { return !w->DbgSoil->isHidden(); }
};

} // namespace

TEST_F(DisplayStateInTheProgram, StartingTheProgramShowsTheStoredStateAndKeepsIt)
{
    struct Case {
        Value stored;
        bool table;
        bool soil;
    };
    // The start recognises only the whole words; anything else shows the result grid alone.
    const Case cases[] = {{Value("ALL"), true, true},   {Value("TABLE"), true, false}, {Value("SOIL"), false, true},
                          {Value("NONE"), false, false}, {Value("all"), true, false},  {Value("ALLX"), true, false},
                          {Value::null(), true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.isNull() ? std::string("Null") : c.stored.toText().toStdString());
        storeState(c.stored);
        jobwindow::frmdocument* w = restart();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(tableShown(w), c.table);
        EXPECT_EQ(soilShown(w), c.soil);
        EXPECT_EQ(main->buttonPressed("showtable"), c.table);
        EXPECT_EQ(main->buttonPressed("Profile"), c.soil);
        const Value after = storedState();
        EXPECT_EQ(after.isNull(), c.stored.isNull());
        if (!c.stored.isNull()) {
            EXPECT_EQ(after.toText(), c.stored.toText());
        }
    }
}

TEST_F(DisplayStateInTheProgram, TogglesAreStoredForTheNextStart)
{
    jobwindow::frmdocument* w = start();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(storedState().toText(), "ALL");

    main->menuItem("MnuViewTable")->trigger();
    EXPECT_EQ(storedState().toText(), "SOIL");
    EXPECT_FALSE(tableShown(w));
    EXPECT_FALSE(main->buttonPressed("showtable"));
    main->menuItem("MnuShowProfile")->trigger();
    EXPECT_EQ(storedState().toText(), "NONE");
    EXPECT_FALSE(soilShown(w));
    EXPECT_FALSE(main->buttonPressed("Profile"));

    w = restart();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(tableShown(w));
    EXPECT_FALSE(soilShown(w));
    EXPECT_EQ(storedState().toText(), "NONE");

    // The toolbar buttons run the same commands.
    main->tbToolBar_ButtonClick("Profile");
    EXPECT_TRUE(soilShown(w));
    EXPECT_TRUE(main->buttonPressed("Profile"));
    main->tbToolBar_ButtonClick("showtable");
    EXPECT_TRUE(tableShown(w));
    EXPECT_TRUE(main->buttonPressed("showtable"));
    EXPECT_EQ(storedState().toText(), "ALL");

    w = restart();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(tableShown(w));
    EXPECT_TRUE(soilShown(w));
}

TEST_F(DisplayStateInTheProgram, ANewUserOpensTheSoilGridAndTypesASoilProfile)
{
    // A user who closed the soil grid before.
    storeState(Value("TABLE"));
    start();
    services.fileDialogs.script = {dir.filePath("Site 7")};
    main->menuItem("mnuFileNew")->trigger();
    settle();
    const QString site = QDir::cleanPath(dir.filePath("Dorvik-Site 7.mdb"));
    jobwindow::frmdocument* job = activeDocument();
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->Tag, site);
    EXPECT_FALSE(soilShown(job));

    main->menuItem("MnuShowProfile")->trigger();
    ASSERT_TRUE(soilShown(job));
    EXPECT_EQ(job->focusWidget(), job->DbgSoil);
    EXPECT_TRUE(job->picture.label("Lbldbgsoil").visible);

    job->DbgSoil->typeInto(job->DbgSoil->rowCount() - 1, Depth, "0");
    settle();
    job->DbgSoil->typeInto(0, SoilType, "Clay");
    settle();
    EXPECT_EQ(fileRows(site, "SoilLayers"), 1);
    EXPECT_EQ(fileField(site, "SoilLayers", "soiltype").toText(), "Clay");
    EXPECT_TRUE(services.messages.texts().isEmpty()) << services.messages.texts().join("; ").toStdString();
}
