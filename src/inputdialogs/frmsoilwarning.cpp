/*
 * Builds a small fixed-size caution box for one job window and runs it modally. showFor creates
 * the box and hands it to the function held by modalRunner(), so the call lasts as long as that
 * function does. Both buttons end in accept(); what outlives the box is the job window's
 * dosoilwarning flag, which the second button clears.
 */
#include "inputdialogs/frmsoilwarning.h"

#include "data/eventguard.h"
#include "core/units.h"
#include "jobwindow/frmdocument.h"
#include "platform/qt/twipsplacement.h"

#include <QLabel>
#include <QPushButton>

namespace dorvik::inputdialogs {

// Returns a reference, so assigning to the result replaces the runner for later calls too. The
// default blocks in exec() until the dialog closes.
ModalRunner& modalRunner()
{
    static ModalRunner runner = [](QDialog& dialog) { dialog.exec(); };
    return runner;
}

namespace {

// The style hint lets Qt choose another sans serif face where this one is not installed. Sizes are
// fractional, such as 9.75, hence setPointSizeF.
QFont sansSerif(double points)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    return f;
}

} // namespace

QString FrmSoilWarning::caution()
{
    return QStringLiteral(
        "Some input soil layers have very soft clay and/or very loose sand with calculated or input SPT "
        "(\"N\") values of less than 4.  Columnar buckling of the shaft may control the ultimate compression "
        "capacity using square shaft (Type WJ) material in this soil profile.  It is recommended to use "
        "either a small diameter grout column around the square shaft material or to use round shaft "
        "(Type ZQ) material instead of the square shaft material.");
}

// CustomizeWindowHint drops the default title bar set, leaving just the title and the close button
// named here.
FrmSoilWarning::FrmSoilWarning(jobwindow::frmdocument& jobWindow)
    : QDialog(&jobWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      jobWindow_(&jobWindow)
{
    setObjectName(QStringLiteral("FrmSoilWarning"));
    setWindowTitle(QStringLiteral(" "));
    setModal(true);
    // A twip is 1/1440 inch, so the nominal size is 5.125 by about 2.74 inches.
    setFixedSize(twipsToPixelSize(7380), twipsToPixelSize(3945));

    // The window, and through the transparent labels its texts, carry the job window's colour.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, jobWindow.palette().color(QPalette::Window));
    setPalette(pal);
    setAutoFillBackground(true);

    platform::TwipsPlacement placement;
    Label1 = new QLabel(QStringLiteral("CAUTION"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(sansSerif(13.5));
    Label1->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); background: transparent"));
    placement.place(Label1, 2880, 120, 1935, 495);

    Label2 = new QLabel(caution(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(sansSerif(9.75));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setStyleSheet(QStringLiteral("background: transparent"));
    placement.place(Label2, 480, 720, 6375, 2055);

    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setFont(sansSerif(12));
    placement.place(CmdOK, 240, 2760, 855, 735);

    CmdNoReminder = new QPushButton(QStringLiteral("Don't remind me again unless the Soil Profile changes."), this);
    CmdNoReminder->setObjectName(QStringLiteral("CmdNoReminder"));
    CmdNoReminder->setFont(sansSerif(9.75));
    // Without this, Enter would press this button while it has the focus; now Enter still goes to
    // the default button, OK.
    CmdNoReminder->setAutoDefault(false);
    placement.place(CmdNoReminder, 1440, 2760, 5655, 735);

    CmdOK->setDefault(true);
    data::connectGuarded(CmdOK, &QPushButton::clicked, this, data::partsGuarded({}), [this] { cmdOK_Click(); });
    data::connectGuarded(CmdNoReminder, &QPushButton::clicked, this, data::partsGuarded({}), [this] { CmdNoReminder_Click(); });
}

// The close box and Esc act as "OK".
void FrmSoilWarning::cmdOK_Click()
{
    accept();
}

void FrmSoilWarning::CmdNoReminder_Click()
{
    // The QPointer reads null once the job window is destroyed, so the flag is written only to a
    // living window.
    if (jobWindow_)
        jobWindow_->dosoilwarning = false;
    accept();
}

void FrmSoilWarning::showFor(jobwindow::frmdocument& jobWindow)
{
    // The dialog lives on the stack and ends with this call, so it must not be given
    // Qt::WA_DeleteOnClose.
    FrmSoilWarning warning(jobWindow);
    modalRunner()(warning);
}

} // namespace dorvik::inputdialogs
