#include "mainwindow/applicationtype.h"

#include "data/datacontrol.h"
#include "graphic/redraworder.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/shared.h"
#include "mainwindow/viewrules.h"
#include "platform/services.h"

#include <algorithm>

namespace dorvik::mainwindow {

namespace {
const QString kSoilNail = QStringLiteral("soilnail");
const QString kTieback = QStringLiteral("tieback");

// The fixed anchor slots of a job file.
constexpr int kAnchorSlots = 8;

// Exactly one type button is pressed: the type's.
void pressTypeButton(frmMain& main, const QString& key)
{
    for (const QString& k : applicationTypeKeys())
        main.setButtonPressed(k, false);
    main.setButtonPressed(key, true);
}

// The buttons of commands a type cannot use: a soil-nail wall has no product-series, friction or
// shotgun choice of its own, a tieback no friction.
void enableTypeButtons(frmMain& main, const QString& key)
{
    for (const char* k : {"friction", "Anchor Family", "shotgun"})
        main.setButtonEnabled(QString::fromLatin1(k), key != kSoilNail);
    if (key == kTieback)
        main.setButtonEnabled(QStringLiteral("friction"), false);
}

// The menu items "&Product Series" and "&Shotgun", off for a soil-nail wall.
void enableTypeMenus(frmMain& main, bool on)
{
    main.setMenuEnabled(QStringLiteral("MnuAnchorFamily"), on);
    main.setMenuEnabled(QStringLiteral("MnuShotgun"), on);
}

// A job that could not take the switch (open read-only, its file gone or damaged) keeps the type it
// has stored: the toolbar and the menus show that one again, and the user is told once why.
void switchFailed(frmMain& main, const QString& why)
{
    if (JobWindowPort* job = main.activeJob()) {
        const Value stored = job->jobInfoField(QStringLiteral("anchortype"));
        const QString type = stored.isNull() ? QString() : stored.toText();
        if (applicationTypeKeys().contains(type)) {
            pressTypeButton(main, type);
            enableTypeButtons(main, type);
            enableTypeMenus(main, type != kSoilNail);
        }
    }
    if (platform::MessageService* m = platform::services().messages)
        m->show(why, platform::Buttons::Ok, platform::Icon::Warning);
}
} // namespace

const QStringList& applicationTypeKeys()
{
    static const QStringList keys{QStringLiteral("compression"), QStringLiteral("tension"), kTieback, kSoilNail};
    return keys;
}

void SetAnchorType(frmMain& main, const QString& key)
{
    if (!applicationTypeKeys().contains(key))
        return;

    // 1. A toolbar click has toggled its button already: the state noted here decides the anchor reset.
    const bool wasSoilNail = main.buttonPressed(kSoilNail);
    pressTypeButton(main, key);

    // 2.
    enableTypeButtons(main, key);

    // 3. Without a job the type waits for the next job: the one opened now shows its own type.
    JobWindowPort* job = main.activeJob();
    if (!job) {
        main.mnufileopen_Click();
        return;
    }
    if (!job->hasJob())
        return;

    // 4., 5.
    const bool metric = isMetricJob(job->jobInfoField(QStringLiteral("units")));
    job->setJobInfoField(QStringLiteral("anchortype"), Value(key));

    // 6. Leaving or entering a soil-nail wall leaves one plain vertical anchor; the other slots are freed.
    const int rows = job->anchorCount();
    if (wasSoilNail && rows > 0) {
        job->setAnchorFieldsAt(0, {{QStringLiteral("extensionlength"), Value(metric ? 3 : 10)},
                                   {QStringLiteral("installangle"), Value(90)},
                                   {QStringLiteral("datumdepth"), Value(0)}});
        for (int row = 1; row < rows; ++row)
            job->setAnchorFieldsAt(row, {{QStringLiteral("extensionlength"), Value(0)}});
        job->moveFirstAnchor();
    }

    // 7.
    job->setcaption();
    graphic::fullRedrawInOrder(*job, [job] { job->clearPicture(); });
    job->pleaserun(true);

    // 8.
    enableTypeMenus(main, true);

    // 9. Tiebacks and soil-nail walls have a horizontal datum and are calculated in bearing only.
    const QString word = key.left(7).toUpper();
    if (word == QLatin1String("TIEBACK") || word == QLatin1String("SOILNAI")) {
        job->showHorizontalDatum(true, QStringLiteral("Datum Depth\\Horz:"));
        for (int row = 0; row < std::min(rows, kAnchorSlots); ++row)
            job->setAnchorFieldsAt(row, {{QStringLiteral("calculate"), Value(0)}});
        job->moveFirstAnchor();
        // The caption names the calculation method, which has just become bearing.
        job->setcaption();
    } else {
        job->showHorizontalDatum(false, QStringLiteral("Datum Depth:"));
    }

    // 10. A soil-nail wall is laid out in its dialog instead.
    if (key != kSoilNail)
        job->drawanchors(true);

    // 11.
    job->setPointGridsVisible(key == kTieback && job->soilGridVisible());

    // 12.
    if (key.left(8).toUpper() == QLatin1String("SOILNAIL")) {
        enableTypeMenus(main, false);
        shared().jobdatabasename = job->jobDatabaseName();
        commandRegistry().run(cmd::ShowSoilNail);
    }

    // 13.
    job->pleaserun(true);
}

void installApplicationTypeSwitch()
{
    commandRegistry().setText(cmd::SetAnchorType, [](const QString& key) {
        frmMain* main = frmMain::instance();
        if (!main)
            return;
        try {
            SetAnchorType(*main, key);
        } catch (const data::DataError& e) {
            switchFailed(*main, e.message());
        } catch (const ValueError& e) {
            switchFailed(*main, QString::fromStdString(e.what()));
        }
    });
}

void uninstallApplicationTypeSwitch()
{
    commandRegistry().remove(cmd::SetAnchorType);
}

} // namespace dorvik::mainwindow
