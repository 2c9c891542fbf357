#include "run/displaystate.h"

#include "data/datacontrol.h"
#include "graphic/jobreading.h"
#include "jobwindow/frmdocument.h"
#include "platform/services.h"

#include <QApplication>
#include <array>
#include <utility>

namespace dorvik::run {

namespace {

const QString kField = QStringLiteral("displaystate");
const QString kAll = QStringLiteral("ALL");
const QString kTable = QStringLiteral("TABLE");
const QString kSoil = QStringLiteral("SOIL");
const QString kNone = QStringLiteral("NONE");

// The stored state as the toggles see it: Null reads as no text, which no rule matches.
QString storedText(const Value& stored)
{
    return stored.isNull() ? QString() : stored.toText();
}

// The next state by the first rule whose word begins the stored value; with none, "ALL".
QString nextState(const Value& stored, const std::array<std::pair<QString, QString>, 4>& rules)
{
    const QString s = storedText(stored);
    for (const auto& [word, next] : rules)
        if (s.startsWith(word))
            return next;
    return kAll;
}

// The user row of the window's settings binding, read afresh: another job window may have stored a new
// state since this one last read it. Null when the window has no settings binding.
data::Recordset* userRow(jobwindow::frmdocument& w)
{
    if (!w.User.isOpen())
        return nullptr;
    data::Recordset& rs = w.User.recordset();
    rs.requery();
    return rs.hasCurrent() ? &rs : nullptr;
}

void reportNotStored(const data::DataError& e)
{
    if (platform::MessageService* m = platform::services().messages)
        m->show(QStringLiteral("The display of the table and grids could not be stored: %1").arg(e.message()),
                platform::Buttons::Ok, platform::Icon::Warning);
}

// Reads the stored state and stores the one that follows it. A settings database that cannot be read or
// take the new state (read-only, locked) is reported and nothing is stored; the caller then leaves the
// grids as they are, so the window keeps showing what is stored. Empty when nothing was stored.
QString stepState(jobwindow::frmdocument& w, QString (*after)(const Value&))
{
    data::Recordset* user = nullptr;
    try {
        user = userRow(w);
        if (!user)
            return QString();
        const QString next = after(user->field(kField));
        user->edit();
        user->setField(kField, next);
        user->update();
        return next;
    } catch (const data::DataError& e) {
        if (user && user->editing())
            user->cancelUpdate();
        reportNotStored(e);
        return QString();
    }
}

} // namespace

QString stateAfterTable(const Value& stored)
{
    return nextState(stored, {{{kAll, kSoil}, {kNone, kTable}, {kSoil, kAll}, {kTable, kNone}}});
}

QString stateAfterProfile(const Value& stored)
{
    return nextState(stored, {{{kAll, kTable}, {kNone, kSoil}, {kSoil, kNone}, {kTable, kAll}}});
}

bool showsTable(const QString& state)
{
    return state == kAll || state == kTable;
}

bool showsSoil(const QString& state)
{
    return state == kAll || state == kSoil;
}

void MnuViewTable_Click(jobwindow::frmdocument* window)
{
    if (!window)
        return;
    jobwindow::frmdocument& w = *window;
    const QString next = stepState(w, stateAfterTable);
    if (next.isEmpty())
        return;
    const bool shown = showsTable(next);
    if (w.DbgPlates)
        w.DbgPlates->setVisible(shown);
    w.mainWindow().setButtonPressed(QStringLiteral("showtable"), shown);
}

void mnuShowProfile_click(jobwindow::frmdocument* window)
{
    if (!window)
        return;
    jobwindow::frmdocument& w = *window;
    const QString next = stepState(w, stateAfterProfile);
    if (next.isEmpty())
        return;

    w.picture.label(QStringLiteral("lBLDBGMIXED")).visible = false;
    if (!showsSoil(next)) {
        const std::array<QWidget*, 3> grids{w.DbgSoil, w.DbgProfiles, w.DBGfaults};
        // A hidden grid would hand its focus on to the next control in the tab order, which may be an
        // anchor button: its focus would make that anchor current while the graph shows another. The
        // window keeps the focus instead, and the anchor shown stays the current one.
        const QWidget* focused = QApplication::focusWidget();
        for (QWidget* grid : grids)
            if (grid && focused && (grid == focused || grid->isAncestorOf(focused)))
                w.setFocus(Qt::OtherFocusReason);
        for (QWidget* grid : grids)
            if (grid)
                grid->hide();
        w.picture.label(QStringLiteral("Lbldbgsoil")).visible = false;
        w.picture.notify();
        // The grids covered the soil column, the ground profile and the failure surface.
        w.drawsoils();
        w.drawprofile();
        w.drawFaults();
        w.mainWindow().setButtonPressed(QStringLiteral("Profile"), false);
        return;
    }

    w.mainWindow().setButtonPressed(QStringLiteral("Profile"), true);
    if (w.DbgSoil) {
        w.DbgSoil->show();
        w.DbgSoil->setFocus();
    }
    w.picture.label(QStringLiteral("Lbldbgsoil")).visible = true;
    w.picture.notify();
    // The point grids belong to the walls; the type is compared exactly, as the type buttons' keys are.
    const Value type = graphic::jobInfo(w.job, QStringLiteral("anchortype"));
    const QString t = type.isNull() ? QString() : type.toText();
    if (t == QLatin1String("tieback")) {
        if (w.DbgProfiles)
            w.DbgProfiles->show();
        if (w.DBGfaults)
            w.DBGfaults->show();
    } else if (t == QLatin1String("soilnail")) {
        if (w.DbgProfiles)
            w.DbgProfiles->show();
    }
}

} // namespace dorvik::run
