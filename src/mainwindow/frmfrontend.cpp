/*
 * Shows the start-up window, reads the settings database and hands over to the main window. Main
 * resets the shared values and shows the window, whose first show event queues Form_Activate. That
 * routine ends in one of three ways: a message and a close when the database cannot be read, a
 * wait for the accept button on a first run, or the hand-over at once. Timer1 runs beside it from
 * construction, takes the logo away and brings up the terms if the first-run flag is still set.
 * Accepting and starting directly both end in CmdAnchor_Click.
 */
#include "mainwindow/frmfrontend.h"

#include "data/eventguard.h"
#include "core/units.h"

#include "data/programfolder.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/shared.h"
#include "mainwindow/toolbaricons.h"
#include "platform/services.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>

namespace dorvik::mainwindow {

namespace {

// The function-local static is built at its first use, so a maker can be set from any place and at
// any time. An empty function means the default maker.
frmFrontend::MainWindowMaker& makerStore()
{
    static frmFrontend::MainWindowMaker maker;
    return maker;
}

// The accept button's caption is longer than the button is wide: it wraps over several lines.
class WrappingButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // QPushButton does not wrap its caption. The style therefore draws the button with the text
    // removed, and the caption is painted over it with word wrap.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text.clear();
        p.drawControl(QStyle::CE_PushButton, option);
        // The text is drawn by hand here, so the grey of a disabled button has to be picked from
        // the palette as well.
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
    }
};

// The developer's logo, shown over the start-up window for the first seconds of its first showing.
QPixmap developerLogo(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(QColor(20, 40, 80));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Every measure below is a fraction of the size asked for, so the logo scales. At 600 by 500
    // the circle has its centre at (300, 150) and a radius of 72, and the line through it runs
    // from y 78 to y 222.
    const double w = size.width(), h = size.height();
    p.setPen(QPen(QColor(230, 180, 40), w / 60));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(w / 2, h * 0.3), w * 0.12, w * 0.12);
    p.drawLine(QPointF(w / 2, h * 0.3 - w * 0.12), QPointF(w / 2, h * 0.3 + w * 0.12));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(int(h / 14));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, h * 0.48, w, h * 0.12), Qt::AlignCenter, QStringLiteral("DORVIK"));
    f.setBold(false);
    // QFont accepts only pixel sizes above zero, so the height has to be at least 30 here and at
    // least 14 for the name above.
    f.setPixelSize(int(h / 30));
    p.setFont(f);
    p.drawText(QRectF(0, h * 0.6, w, h * 0.08), Qt::AlignCenter, QStringLiteral("engineering software"));
    return pm;
}

QPixmap productPicture(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();
    // Three helical piles of growing length on a ground line.
    p.setPen(QPen(QColor(120, 90, 50), 2));
    p.drawLine(QPointF(0, h * 0.25), QPointF(w, h * 0.25));
    for (int i = 0; i < 3; ++i) {
        // The piles stand at 0.2, 0.5 and 0.8 of the width, and their tips reach 0.55, 0.75 and
        // 0.95 of the height. The helix below is a slanted stroke of fixed pixel size that does
        // not scale.
        const double x = w * (0.2 + 0.3 * i);
        const double tip = h * (0.55 + 0.2 * i);
        p.setPen(QPen(QColor(70, 80, 100), 4));
        p.drawLine(QPointF(x, h * 0.1), QPointF(x, tip));
        p.setPen(QPen(QColor(30, 30, 40), 2));
        p.drawLine(QPointF(x - 12, tip - 10), QPointF(x + 12, tip - 6));
    }
    return pm;
}
} // namespace

QString frmFrontend::disclaimerText()
{
    // The last sentence sends the reader to the lower right, so it has to be changed together with
    // the geometry of Cmddisclaimer.
    return QStringLiteral(
        "This software reflects the design philosophy of Dorvik Anchors, a company of DORVIK Civil "
        "Construction, for helical anchors and piles. Its results hold only for Dorvik anchor and pile "
        "material and rely on the spacings, dimensions, thicknesses, tolerances and strengths of that "
        "material. The theories, the methods, the Quorlex software and the material form one design system "
        "that is not to be altered. Soil is variable: the reliability of any prediction of capacity depends "
        "on the quality of the soil data and on their interpretation by the design professional, who alone "
        "is responsible for choosing the helix configuration, the installed depth, the shaft diameter and "
        "the type of anchor or pile.\n\n"
        "The information and algorithms of Quorlex derive from generally accepted engineering practice. "
        "Project documents must be prepared by a structural or geotechnical engineer who knows the local "
        "soil conditions and building requirements. Effects such as expansion, liquefaction and frost heave "
        "lie outside the scope of this software and belong to the engineer of record. Dorvik Anchors and "
        "DORVIK Civil Construction take no responsibility beyond their terms and conditions of sale.\n\n"
        "Because its products are continuously improved, Dorvik Anchors may change designs and product "
        "data without notice.\n\n"
        "PRESS BUTTON ON LOWER RIGHT TO SIGNIFY ACCEPTANCE.");
}

frmFrontend::frmFrontend(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmFrontend"));
    setWindowTitle(QStringLiteral(
        "Dorvik Anchors - a DORVIK Civil Construction company - Quorlex helical foundation design 2.5.1 - 2024"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    resize(twipsToPixels(9345), twipsToPixels(7755));

    background_ = new QLabel(this);
    background_->setScaledContents(true);
    background_->setPixmap(startupPicture(QSize(twipsToPixels(9345), twipsToPixels(7755))));
    background_->setGeometry(rect());
    background_->lower();

    Imgsplashlogo = new QLabel(this);
    Imgsplashlogo->setObjectName(QStringLiteral("Imgsplashlogo"));
    Imgsplashlogo->setScaledContents(true);
    Imgsplashlogo->setPixmap(developerLogo(QSize(twipsToPixels(9345), twipsToPixels(7755))));
    // The logo is as tall as the window but starts 720 twips down, so its lowest 720 twips are cut
    // off. Its text ends at 0.68 of its height and stays in view.
    Imgsplashlogo->setGeometry(0, twipsToPixels(720), twipsToPixels(9345), twipsToPixels(7755));
    Imgsplashlogo->hide();

    LblDisclaimer = new QLabel(disclaimerText(), this);
    LblDisclaimer->setObjectName(QStringLiteral("LblDisclaimer"));
    LblDisclaimer->setWordWrap(true);
    LblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblDisclaimer->setAutoFillBackground(true);
    LblDisclaimer->setGeometry(twipsToPixels(240), twipsToPixels(240), twipsToPixels(8655), twipsToPixels(5055));
    LblDisclaimer->hide();

    Cmddisclaimer = new WrappingButton(
        QStringLiteral("I have read and accept the disclaimer and  license agreement."), this);
    Cmddisclaimer->setObjectName(QStringLiteral("Cmddisclaimer"));
    Cmddisclaimer->setGeometry(twipsToPixels(7080), twipsToPixels(5400), twipsToPixels(1935), twipsToPixels(735));
    QFont small = Cmddisclaimer->font();
    small.setPixelSize(10);
    Cmddisclaimer->setFont(small);
    Cmddisclaimer->hide();
    data::connectGuarded(Cmddisclaimer, &QPushButton::clicked, this, data::partsGuarded({}), [this] { Cmddisclaimer_Click(); });

    CmdAnchor = new QPushButton(this);
    CmdAnchor->setObjectName(QStringLiteral("CmdAnchor"));
    CmdAnchor->hide();

    auto* product = new QLabel(this);
    product->setPixmap(productPicture(QSize(twipsToPixels(4680), twipsToPixels(1275))));
    // This place is clear of the other parts: the terms end at 5295 twips above it, and the accept
    // button starts at 7080 twips to its right.
    product->setGeometry(twipsToPixels(120), twipsToPixels(5640), twipsToPixels(4680), twipsToPixels(1275));
    product->show();
    // The logo covers the window's pictures while it is shown; the accept button stays above it.
    Imgsplashlogo->raise();
    Cmddisclaimer->raise();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    data::connectGuarded(Timer1, &QTimer::timeout, this, data::partsGuarded({}), [this] { Timer1_Timer(); });
    // The three seconds count from construction, not from the first showing. The timer repeats, so
    // Timer1_Timer and the other ways out each stop it.
    Timer1->start();
}

// Passing an empty function brings the default maker back, because CmdAnchor_Click tests for it.
void frmFrontend::setMainWindowMaker(MainWindowMaker maker)
{
    makerStore() = std::move(maker);
}

void frmFrontend::makeMainWindow()
{
    auto* main = new frmMain();
    main->setAttribute(Qt::WA_DeleteOnClose);
    // Loading comes before showing, so the window appears with its placement and title set. It has
    // no parent and deletes itself when closed.
    main->MDIForm_Load();
    main->show();
}

void frmFrontend::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is activated once, after it has appeared. Activating it again later (the user coming
    // back from another program during the first-run wait) must not close it.
    if (!activated_) {
        activated_ = true;
        // Form_Activate may close the window, so it waits until the show event has been handled
        // and the event loop runs again. With this window as context, the call is dropped if the
        // window is destroyed first.
        QTimer::singleShot(0, this, &frmFrontend::Form_Activate);
    }
}

void frmFrontend::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The pointer is null until the constructor has made the label, so an earlier resize is passed
    // over.
    if (background_)
        background_->setGeometry(rect());
}

// A closed database or a missing row counts as not a first run, so neither of them brings up the
// terms.
bool frmFrontend::virginProgram()
{
    if (!Settings.isOpen())
        return false;
    data::Recordset& rs = Settings.recordset();
    if (!rs.hasCurrent())
        return false;
    const Value v = rs.field(QStringLiteral("VIRGINPROGRAM"));
    if (v.isBool())
        return v.boolValue();
    // Access represents True as -1, and only that number counts: a stored 1 or 0 gives false, as
    // does Null.
    return v.isNumber() && v.leadingNumber() == -1;
}

void frmFrontend::Form_Activate()
{
    // Setting the mark here too keeps a later show event from queuing a second activation when
    // this routine was called directly.
    activated_ = true;
    resize(twipsToPixels(9345), twipsToPixels(7755));
    SharedState& s = shared();
    Imgsplashlogo->setVisible(!s.frontendshown);
    if (s.frontendshown)
        close();
    s.frontendshown = true;
    s.programpath = data::programFolder();

    // The program cannot run without its settings database: say so plainly instead of stopping silently.
    const QString path = s.programpath + QStringLiteral("/db2.mdb");
    try {
        Settings.setDatabaseName(path);
        Settings.refresh();
        if (!Settings.recordset().hasCurrent())
            throw data::DataError(QStringLiteral("The table \"Settings\" holds no row."));
        // The value is thrown away. The field is read here so that a DataError about it reaches
        // the catch below and its message, not a later call of virginProgram.
        Settings.recordset().field(QStringLiteral("VIRGINPROGRAM"));
        settingsReadable_ = true;
    } catch (const data::DataError& e) {
        settingsReadable_ = false;
        Settings.setDatabaseName(QString());
        if (auto* m = platform::services().messages)
            m->show(QStringLiteral("The settings database \"%1\" cannot be read: %2\n"
                                   "The program cannot start without it. Please reinstall the program.")
                        .arg(path, e.message()),
                    platform::Buttons::Ok, platform::Icon::Critical);
        Timer1->stop();
        close();
        return;
    }

    // On a first run the routine ends here with the window open. The button can be pressed at
    // once, while the terms follow when Timer1_Timer removes the logo.
    if (virginProgram()) {
        Cmddisclaimer->setVisible(true);
        Cmddisclaimer->raise();
        return;
    }
    // CmdAnchor_Click stores exactly this path, so an equal value means that the hand-over has
    // already happened and no second main window is made. Both places must build the path in the
    // same way.
    if (s.helpFile != s.programpath + QStringLiteral("/anchor.hlp"))
        CmdAnchor_Click();
}

void frmFrontend::Timer1_Timer()
{
    Imgsplashlogo->hide();
    if (virginProgram()) {
        LblDisclaimer->setVisible(true);
        LblDisclaimer->raise();
        Cmddisclaimer->setVisible(true);
        // The button is raised after the terms, so it stays on top of them.
        Cmddisclaimer->raise();
    }
    Timer1->stop();
}

void frmFrontend::Cmddisclaimer_Click()
{
    try {
        data::Recordset& rs = Settings.recordset();
        // A DataError from any of the three steps goes to the catch, which cancels an edit that is
        // still open.
        rs.edit();
        rs.setField(QStringLiteral("VIRGINPROGRAM"), Value(false));
        rs.update();
    } catch (const data::DataError& e) {
        // The user has accepted all the same; only the next start will ask again.
        if (Settings.isOpen() && Settings.recordset().editing())
            Settings.recordset().cancelUpdate();
        if (auto* m = platform::services().messages)
            m->show(QStringLiteral("Your acceptance could not be stored in the settings database: %1\n"
                                   "The terms of use will be shown again at the next start.")
                        .arg(e.message()),
                    platform::Buttons::Ok, platform::Icon::Warning);
    }
    // The hand-over follows whether or not the acceptance could be stored.
    CmdAnchor_Click();
}

void frmFrontend::CmdAnchor_Click()
{
    // The path is set before the main window is made, since that window's Help commands read it.
    shared().helpFile = data::programFolder() + QStringLiteral("/anchor.hlp");
    if (makerStore())
        makerStore()();
    else
        makeMainWindow();
    Timer1->stop();
    // The default maker has already shown the main window by now. Closing this one first could
    // leave no window open, on which Qt by default ends the application.
    close();
}

frmFrontend* Main()
{
    shared().covermousex = 0;
    shared().covermousey = 0;
    shared().frontendshown = false;
    try {
        auto* w = new frmFrontend();
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    } catch (...) {
        // Whatever is thrown while the window is made or shown ends here, so the caller has to
        // check for null.
        return nullptr;
    }
}

} // namespace dorvik::mainwindow
