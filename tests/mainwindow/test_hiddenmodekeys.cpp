// The hidden-mode words are settings with the old words as defaults.
#include "mainwindow/hiddenmodekeys.h"
#include "mainwindow/placement.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

using namespace dorvik;

// Checks that the words are read from the settings file at the time of the call, with built-in
// defaults where nothing is stored.
TEST(HiddenModeKeys, DefaultToTheOldWordsAndFollowTheSettings)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("settings.ini");
    mainwindow::PlacementStore::setFileOverride(ini);

    engine::HiddenModeKeys keys = mainwindow::readHiddenModeKeys();
    EXPECT_EQ(keys.developerJobName, "QUINTOR");
    EXPECT_EQ(keys.diagnosticKeyword, "ZAPFE");

    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("Settings/DeveloperJobName", "BENCH");
        s.setValue("Settings/DiagnosticKeyword", "");
    }
    keys = mainwindow::readHiddenModeKeys();
    EXPECT_EQ(keys.developerJobName, "BENCH");
    // A stored empty word stays empty; the default does not replace it.
    EXPECT_EQ(keys.diagnosticKeyword, "");

    // The override outlives this test unless it is taken back.
    mainwindow::PlacementStore::setFileOverride(QString());
}
