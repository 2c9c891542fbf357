#include "jobwindow/activation.h"

#include "jobwindow/frmdocument.h"
#include "jobwindow/backcolor.h"

#include "data/programfolder.h"
#include "data/userpreferences.h"
#include "engine/module1.h"
#include "graphic/jobreading.h"
#include "graphic/pictureitems.h"

#include <QMdiSubWindow>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

namespace dorvik::jobwindow {

namespace {

// Toolbar buttons that follow the user's preferences at every activation: all but "Profile" and
// "userload", which are left to the user options dialog.
bool followsPreferenceAtActivation(const data::ToolbarFlag& flag)
{
    const QLatin1String key(flag.buttonKey);
    return key != QLatin1String("Profile") && key != QLatin1String("userload");
}

Value currentOf(data::DataControl& control, const QString& field)
{
    if (!control.isOpen())
        return Value::null();
    auto& rs = control.recordset();
    if (!rs.hasCurrent())
        rs.moveFirst();
    if (!rs.hasCurrent())
        return Value::null();
    return rs.field(field);
}

bool unitsMetric(frmdocument& w)
{
    return graphic::metricUnits(w.job);
}

// Steps from the run-time labels on: the rest of the first activation's set-up.
void completeSetUp(frmdocument& w)
{
    MainWindowLink& main = w.mainWindow();

    // 18. The run-time labels; existing ones mean this is not the first activation.
    if (!graphic::createRuntimeLabels(w.picture))
        return;

    // 19. The window's height follows the depth shown.
    const Value shown = graphic::jobInfo(w.job, QStringLiteral("depthshown"));
    double h = shown.isNull() ? 10000
                              : w.factor * engine::depthShownWithinLimits(shown, graphic::metricUnits(w.job))
                                    + w.Graphictop + 1800;
    if (h < 10000)
        h = 10000;
    QWidget* window = w.sizedWindow();
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // A maximized window keeps filling the area: the height is the one Restore gives back.
    w.setHeight(h);

    // 20. Grid lines, profile, failure surface, rulers; the results are stale.
    w.DrawGridlines();
    w.drawprofile();
    w.drawFaults();
    w.drawdepthlines();
    w.pleaserun(true);

    // 21. Display state: the result grid.
    const Value stateValue = currentOf(w.User, QStringLiteral("displaystate"));
    const QString state = stateValue.isNull() ? QString() : stateValue.toText();
    const bool table = !(state == QLatin1String("NONE") || state == QLatin1String("SOIL"));
    if (w.DbgPlates)
        w.DbgPlates->setVisible(table);
    main.setButtonPressed(QStringLiteral("showtable"), table);

    // 22. Soil grids: the main window's profile command steps the state back to what it was and
    // shows the grids.
    auto stepBack = [&](const QString& stored) {
        w.User.recordset().setAndUpdate(QStringLiteral("displaystate"), stored);
        main.mnuShowProfile_click();
        // Starting never changes the stored state: should the profile command not have stepped it back
        // (not installed, or acting on another window), the state is put back here.
        const Value after = currentOf(w.User, QStringLiteral("displaystate"));
        if (after.isNull() || after.toText() != state)
            w.User.recordset().setAndUpdate(QStringLiteral("displaystate"), state);
    };
    if (state == QLatin1String("SOIL"))
        stepBack(QStringLiteral("NONE"));
    else if (state == QLatin1String("ALL"))
        stepBack(QStringLiteral("TABLE"));
}

} // namespace

bool Form_Activate(frmdocument& w)
{
    MainWindowLink& main = w.mainWindow();

    // 1. A window without a settings binding gets the program folder's settings database.
    if (w.User.databaseName().isEmpty()) {
        const QString db2 = data::settingsDatabasePath();
        w.User.setDatabaseName(db2);
        w.Settings.setDatabaseName(db2);
        w.User.refresh();
        w.Settings.refresh();
    }

    // Another window or dialog may have stored preferences or recent files since this window read
    // them: what is applied below is what is stored now.
    for (data::DataControl* settings : {&w.User, &w.Settings})
        if (settings->isOpen())
            settings->recordset().requery();

    // 2. Background colour; a preference never set gives the default colour, not black.
    w.setBackColor(backColorNumber(currentOf(w.User, QStringLiteral("FormBackColor"))));
    std::optional<data::UserPreferences> preferences;
    if (w.User.isOpen())
        preferences.emplace(w.User);

    // 3. Toolbar buttons shown by the user's preferences.
    for (const data::ToolbarFlag& flag : data::toolbarFlags())
        if (followsPreferenceAtActivation(flag))
            main.setButtonVisible(QString::fromLatin1(flag.buttonKey),
                                  preferences && preferences->toolbarFlag(QString::fromLatin1(flag.field)));

    // 4. The untitled start-up window without a job closes itself.
    if (w.Settings.databaseName().isEmpty()) {
        // Inside the main window the child window frame is what closes; closing only the job window
        // would leave an empty frame behind.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w.parentWidget()))
            frame->close();
        else
            w.close();
        return false;
    }

    // 5. Recent files.
    for (int k = 1; k <= 4; ++k) {
        const Value file = currentOf(w.Settings, QStringLiteral("lastopenedfile%1").arg(k));
        if (!file.isNull())
            main.setRecentFileCaption(k, file.toText());
    }

    // 6. Picture width and capacity scale.
    if (w.Graphicright < 5400)
        w.Graphicright = 5400;
    w.maxac = 250;

    // 7. The display units start as the job's units at every activation.
    const bool metric = unitsMetric(w);
    w.picture.label(QStringLiteral("LblMetric")).caption = metric ? QStringLiteral("Metric") : QStringLiteral("US units");
    main.setMnuViewMetric(metric);
    w.job.mainWindow.displayMetric = metric;

    // 8. Developer mode by the job's name.
    if (w.TxtJobname && !w.job.keys.developerJobName.isEmpty()
        && w.TxtJobname->text().toUpper() == w.job.keys.developerJobName)
        main.showMNUVIEWOPTIONS();

    // 9. Typing into a box replaces the start of its text (shown selected in the box with the focus).
    for (BoundTextBox* box : {w.TxtJobname, w.txtboringno, w.TxtWatertable, w.txtcomments, w.Txtia, w.TxtDatumdepth, w.TXTEL})
        if (box)
            box->selectStartForTyping(100);

    // 10.
    w.SHOWGRIDLINES = false;
    w.PLOTTINGGRAPH = false;

    // 11. Geometry for the application type.
    const QString type = graphic::typeText(w.job);
    w.istieback = false;
    w.Graphiczero = w.Graphictop;
    if (w.TxtDatumX)
        w.TxtDatumX->hide();
    w.picture.label(QStringLiteral("LblDatumX")).visible = false;
    w.picture.label(QStringLiteral("LblDatumDepth")).caption = QStringLiteral("Datum Depth:");
    if (type == QLatin1String("tieback") || type == QLatin1String("soilnai")) {
        w.Graphiczero = w.Graphictop + w.factor * (metric ? 10 : 30);
        if (w.TxtDatumX)
            w.TxtDatumX->show();
        w.picture.label(QStringLiteral("LblDatumX")).visible = true;
        w.picture.label(QStringLiteral("LblDatumDepth")).caption = QStringLiteral("Datum Depth/Horz:");
    }
    if (type == QLatin1String("tieback"))
        w.istieback = true;
    w.picture.notify();

    // 12.
    w.setcaption();

    // 13. The type button of the job is the pressed one.
    for (const char* key : {"tension", "compression", "tieback", "soilnail"})
        main.setButtonPressed(QString::fromLatin1(key), false);
    const Value anchortype = graphic::jobInfo(w.job, QStringLiteral("anchortype"));
    if (!anchortype.isNull())
        main.setButtonPressed(anchortype.toText(), true);

    // 14. Commands a soil-nail wall cannot use.
    for (const char* key : {"friction", "Anchor Family", "shotgun"})
        main.setButtonEnabled(QString::fromLatin1(key), true);
    main.setMenuEnabled(QStringLiteral("MnuAnchorFamily"), true);
    main.setMenuEnabled(QStringLiteral("MnuShotgun"), true);
    if (main.buttonPressed(QStringLiteral("soilnail"))) {
        for (const char* key : {"Anchor Family", "friction", "shotgun"})
            main.setButtonEnabled(QString::fromLatin1(key), false);
        main.setMenuEnabled(QStringLiteral("MnuAnchorFamily"), false);
        main.setMenuEnabled(QStringLiteral("MnuShotgun"), false);
    }

    // 15. The view buttons follow the grids.
    main.setButtonPressed(QStringLiteral("Profile"), w.DbgSoil && !w.DbgSoil->isHidden());
    main.setButtonPressed(QStringLiteral("showtable"), w.DbgPlates && !w.DbgPlates->isHidden());

    // 16. The current anchor with its status text.
    w.drawanchors(true);

    // 17. From here on a failure ends the activation quietly: the window stays usable as it is.
    try {
        completeSetUp(w);
    } catch (const std::exception&) {
    }
    return true;
}

} // namespace dorvik::jobwindow
