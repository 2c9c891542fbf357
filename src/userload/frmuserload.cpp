#include "userload/frmuserload.h"

#include "data/programfolder.h"
#include "engine/module1.h"
#include "jobwindow/boundcontrols.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowfactory.h"
#include "platform/qt/forecolor.h"
#include "platform/qt/paintnow.h"
#include "platform/qt/windowstacking.h"
#include "run/resulttable.h"
#include "userload/series.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cmath>
#include <utility>

namespace dorvik::userload {

namespace {

using platform::setForeColor;

const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kDarkRed(128, 0, 0);
constexpr int kGridColumns = 52;
constexpr int kConfigBoxes = 23;
constexpr int kMostPrinted = 5;
// The configuration boxes reach from 240 twips to 60 short of the print boxes at 2880; a caption still
// wider than that is set in a smaller type, down to this size, so that every label reads whole.
constexpr double kConfigBoxWidth = 2580;
constexpr double kLeastCaptionPoints = 5.5;
constexpr double kCaptionPointStep = 0.25;

// Sets the caption of a configuration box in the window's type, or in the largest smaller one in
// which the whole caption fits the box.
void setWholeCaption(QCheckBox* box, const QString& caption, const QFont& windowFont)
{
    box->setText(caption);
    QFont f = windowFont;
    box->setFont(f);
    while (box->sizeHint().width() > box->width() && f.pointSizeF() - kCaptionPointStep >= kLeastCaptionPoints) {
        f.setPointSizeF(f.pointSizeF() - kCaptionPointStep);
        box->setFont(f);
    }
}

QPointer<FrmUserLoad>& shared()
{
    static QPointer<FrmUserLoad> window;
    return window;
}

// Runs `then` once the mouse button now held down is let go and the control under it has had its click.
void afterMouseRelease(QObject* context, std::function<void()> then)
{
    class ReleaseWatch : public QObject {
    public:
        ReleaseWatch(QObject* context, std::function<void()> then) : QObject(context), then_(std::move(then)) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonRelease && !done_) {
                done_ = true;
                // The release goes on to its control; `then` runs after it.
                QTimer::singleShot(0, parent(), then_);
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> then_;
        bool done_ = false;
    };
    qApp->installEventFilter(new ReleaseWatch(context, std::move(then)));
}

// A label that answers a click (the anchor numbers and the series heading).
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QLabel::mousePressEvent(e);
        if (clicked && isEnabled())
            clicked();
    }
};

QFont boldFont(double points)
{
    QFont f = QApplication::font();
    f.setBold(true);
    f.setPointSizeF(points);
    return f;
}

// The program's own main window host.
class MainWindowHost : public UserLoadHost {
public:
    jobwindow::frmdocument* activeJobWindow() override { return mainwindow::activeDocument(); }
    bool shotgunInUse() override
    {
        mainwindow::frmMain* m = mainwindow::frmMain::instance();
        return m && m->isChecked(QStringLiteral("MnuShotgun"));
    }
    bool mainWindowVisible() override
    {
        mainwindow::frmMain* m = mainwindow::frmMain::instance();
        return m && m->isVisible();
    }
    void clearUserLoadMark() override
    {
        if (mainwindow::frmMain* m = mainwindow::frmMain::instance())
            m->setChecked(QStringLiteral("MnuUserLoad"), false);
    }
    bool closesOnActivationOf(QWidget* active) override
    {
        mainwindow::frmMain* m = mainwindow::frmMain::instance();
        return m && (active == m || m->isAncestorOf(active));
    }
};

MainWindowHost& mainWindowHost()
{
    static MainWindowHost host;
    return host;
}

} // namespace

namespace {
std::function<void(FrmUserLoad&, bool)>& installedReportCommand();
} // namespace

FrmUserLoad::FrmUserLoad(UserLoadHost& host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host)
{
    setObjectName(QStringLiteral("FrmUserLoad"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    reportCommand = installedReportCommand();
    setWindowTitle(QStringLiteral("Anchor Calculations - User Load"));
    closesWithJob_ = new jobwindow::ClosesWithJob(this);
    // The engine takes the series from this window while it is open: none is chosen yet.
    if (jobwindow::frmdocument* job = host_.activeJobWindow()) {
        job->job.mainWindow.userLoadFamilyCaption = kNoSeries;
        closesWithJob_->follow(job);
    }
}

FrmUserLoad::~FrmUserLoad()
{
    // A window deleted without closing leaves no menu check behind either.
    if (!unloaded_)
        host_.clearUserLoadMark();
    // The grid reads Report2, a member gone before QWidget's destructor hides (and so measures) the
    // children of a window deleted while shown: the grid goes first.
    delete DBGrid1;
}

void FrmUserLoad::buildControls()
{
    // The list and the grid reach 12375 twips from the left edge: the window is as wide as they need.
    resize(twipsToPixels(12495), twipsToPixels(8895));
    // Laid out in twips for a small dialog font: the captions keep within their places.
    QFont small = font();
    small.setPointSizeF(7.5);
    setFont(small);
    auto label = [this](const QString& text) {
        auto* l = new ClickLabel(text, this);
        return l;
    };
    auto box = [this](const QString& text) {
        auto* t = new QLineEdit(text, this);
        t->installEventFilter(this);
        return t;
    };
    LblUserLoad = label(QStringLiteral("Design (Working) Load"));
    TxtUserLoad = box(QString());
    LblUnits = label(QStringLiteral("kips"));
    LblUnits->setFont(boldFont(8.25));
    LblMetric = label(QStringLiteral("Metric"));
    setForeColor(LblMetric, QColor(255, 0, 0));
    Label1 = label(QStringLiteral("Safety Factor"));
    TxtSafetyFactor = box(QStringLiteral("2"));
    placement_.placeAll({{LblUserLoad, {120, 120, 2800, 255}},
                         {TxtUserLoad, {1440, 480, 495, 285}},
                         {LblUnits, {720, 480, 615, 255}},
                         {LblMetric, {2040, 480, 1200, 255}},
                         {Label1, {120, 840, 1215, 255}},
                         {TxtSafetyFactor, {1440, 840, 495, 285}}});
    LblUserLoad->hide();
    LblUnits->hide();
    LblMetric->hide();

    // Every handler runs under the one guard, with the active job window's scope.
    const data::ScopeSource scope = [this] { return guardScope(); };
    auto* selectFamily = label(QStringLiteral("Select Product Series"));
    selectFamily->clicked = [this] { guarded([this] { LblSelectFamily_Click(); }); };
    LblSelectFamily = selectFamily;
    LblFamily = label(kNoSeries);
    placement_.place(LblSelectFamily, 120, 1200, 1800, 255);
    placement_.place(LblFamily, 1920, 1200, 1215, 255);
    LblSelectFamily->hide();
    LblFamily->hide();
    for (int i = 0; i < int(ChkFamily.size()); ++i) {
        ChkFamily[size_t(i)] = new QRadioButton(this);
        ChkFamily[size_t(i)]->setAutoExclusive(false);
        // One row pitch for every option: the first two rows stood 180 twips apart and overlapped.
        placement_.place(ChkFamily[size_t(i)], 240, 1560 + 240 * i, 1335, 195);
        ChkFamily[size_t(i)]->hide();
        data::connectGuarded(ChkFamily[size_t(i)], &QRadioButton::clicked, this, scope, [this, i] { ChkFamily_Click(i); });
    }
    LblCalculate = label(QStringLiteral("Calc."));
    LblSelectConfigurations = label(QStringLiteral("Select Configurations"));
    LblPrint = label(QStringLiteral("Print"));
    LblBearingOnly = label(QStringLiteral("Bearing Only"));
    LblBearingOnly->setFont(boldFont(18));
    placement_.placeAll({{LblCalculate, {120, 1680, 615, 255}},
                         {LblSelectConfigurations, {840, 1680, 1815, 255}},
                         {LblPrint, {2760, 1680, 495, 255}},
                         {LblBearingOnly, {240, 1920, 3000, 615}}});
    LblCalculate->hide();
    LblSelectConfigurations->hide();
    LblPrint->hide();
    for (int k = 0; k < kConfigBoxes; ++k) {
        QCheckBox* c = new QCheckBox(this);
        c->setChecked(true);
        placement_.place(c, 240, 2040 + 240 * k, kConfigBoxWidth, 195);
        c->hide();
        data::connectGuarded(c, &QCheckBox::toggled, this, scope, [this, k] { ChkConfig_Click(k); });
        ChkConfig[size_t(k)] = c;
        QCheckBox* p = new QCheckBox(this);
        placement_.place(p, 2880, 2040 + 240 * k, 195, 195);
        p->hide();
        data::connectGuarded(p, &QCheckBox::toggled, this, scope, [this, k] { ChkPrint_Click(k); });
        ChkPrint[size_t(k)] = p;
    }
    CmdSelectConfig = new QPushButton(QStringLiteral("Select All"), this);
    CmdClearConfig = new QPushButton(QStringLiteral("Clear All"), this);
    placement_.place(CmdSelectConfig, 720, 2040, 975, 375);
    placement_.place(CmdClearConfig, 1680, 2040, 975, 375);
    CmdSelectConfig->hide();
    CmdClearConfig->hide();
    data::connectGuarded(CmdSelectConfig, &QPushButton::clicked, this, scope, [this] { CmdSelectConfig_Click(); });
    data::connectGuarded(CmdClearConfig, &QPushButton::clicked, this, scope, [this] { CmdClearConfig_Click(); });

    LblSelectAnchor = label(QStringLiteral("Select Anchor #"));
    placement_.place(LblSelectAnchor, 9360, 240, 1935, 255);
    for (int i = 0; i < 8; ++i) {
        auto* a = label(QString::number(i + 1));
        a->setFont(boldFont(9.75));
        a->clicked = [this, i] { guarded([this, i] { LblAnchor_Click(i); }); };
        placement_.place(a, 9360 + 240 * i, 480, 135, 255);
        LblAnchor[size_t(i)] = a;
    }

    CmdRun = new QPushButton(QStringLiteral("&Calculate"), this);
    CmdPrint = new QPushButton(QStringLiteral("Print"), this);
    CmdPreview = new QPushButton(QStringLiteral("Preview"), this);
    CmdHelp = new QPushButton(QStringLiteral("Help"), this);
    for (QPushButton* b : {CmdRun, CmdPrint, CmdPreview})
        b->setFont(boldFont(10));
    placement_.placeAll({{CmdRun, {3480, 0, 1335, 855}},
                         {CmdPrint, {4800, 0, 735, 855}},
                         {CmdPreview, {5520, 0, 1095, 855}},
                         {CmdHelp, {6600, 0, 735, 855}}});
    CmdRun->setEnabled(false);
    CmdPrint->setEnabled(false);
    CmdPreview->setEnabled(false);
    // The search guards its own parts (and cleans up after a failed one).
    data::connectGuarded(CmdRun, &QPushButton::clicked, this, data::partsGuarded(scope), [this] { CmdRun_Click(); });
    data::connectGuarded(CmdHelp, &QPushButton::clicked, this, scope, [this] { CmdHelp_Click(); });
    data::connectGuarded(CmdPreview, &QPushButton::clicked, this, scope, [this] {
        if (reportCommand)
            reportCommand(*this, false);
    });
    data::connectGuarded(CmdPrint, &QPushButton::clicked, this, scope, [this] {
        if (reportCommand)
            reportCommand(*this, true);
    });

    LstTrialCap = new QListWidget(this);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(8.25);
    LstTrialCap->setFont(fixed);
    placement_.place(LstTrialCap, 3240, 1080, 9135, 3210);
    data::connectGuarded(LstTrialCap, &QListWidget::itemDoubleClicked, this, scope, [this] { LstTrialCap_DblClick(); });

    DBGrid1Caption = new QLabel(this);
    DBGrid1Caption->setAlignment(Qt::AlignCenter);
    DBGrid1Caption->setAutoFillBackground(true);
    std::vector<jobwindow::DataGrid::Column> columns;
    columns.push_back({QStringLiteral("Anchor Length"), QStringLiteral("anchorlength")});
    columns.push_back({QStringLiteral("Tipdepth"), QStringLiteral("tipdepth")});
    for (int j = 1; j <= 25; ++j)
        columns.push_back({QStringLiteral("capacity%1").arg(j, 2, 10, QLatin1Char('0')),
                           QStringLiteral("capacity%1").arg(j, 2, 10, QLatin1Char('0'))});
    for (int j = 1; j <= 25; ++j)
        columns.push_back({QStringLiteral("capacityu%1").arg(j, 2, 10, QLatin1Char('0')),
                           QStringLiteral("capacityu%1").arg(j, 2, 10, QLatin1Char('0'))});
    DBGrid1 = new jobwindow::DataGrid(&Report2, std::move(columns), this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A figure is never cut: each column is as wide as its widest text.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    placement_.place(DBGrid1Caption, 3240, 4680, 9135, 255);
    placement_.place(DBGrid1, 3240, 4935, 9135, 3360);
    DBGrid1Caption->hide();
    DBGrid1->hide();

    LblPrintFrom = label(QStringLiteral("Print Length From:"));
    TxtPrintFrom = box(QStringLiteral("0"));
    LblPrintTo = label(QStringLiteral("To:"));
    TxtPrintTo = box(QStringLiteral("Text2"));
    Lbldisclaimer = label(QStringLiteral("Quorlex cannot account for all design parameters required to select the most "
                                         "efficient anchor/pile.  This option is only a guide.  For more accurate "
                                         "information, contact your local distributor/dealer."));
    Lbldisclaimer->setWordWrap(true);
    placement_.placeAll({{LblPrintFrom, {120, 8160, 1320, 255}},
                         {TxtPrintFrom, {1440, 8160, 495, 285}},
                         {LblPrintTo, {2040, 8160, 360, 255}},
                         {TxtPrintTo, {2400, 8160, 495, 285}},
                         {Lbldisclaimer, {3240, 8280, 6975, 495}}});

    cmdrunning = new QPushButton(QStringLiteral("Calculating"), this);
    cmdrunning->setFont(boldFont(18));
    cmdrunning->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 128);"));
    placement_.place(cmdrunning, 3600, 3480, 2895, 1095);
    cmdrunning->hide();

    setTabOrder(TxtUserLoad, TxtSafetyFactor);
    setTabOrder(TxtSafetyFactor, TxtPrintFrom);
    setTabOrder(TxtPrintFrom, TxtPrintTo);
    setTabOrder(TxtPrintTo, CmdRun);
}

// --- events ------------------------------------------------------------------------------------------

bool FrmUserLoad::event(QEvent* e)
{
    if (closesWithJob_ && closesWithJob_->holdsDeletion(e))
        return true;
    if (e->type() == QEvent::WindowActivate) {
        // Coming back from one of its own message boxes is no new activation: the results stay.
        if (heldByOwnDialog_)
            heldByOwnDialog_ = false;
        else
            QTimer::singleShot(0, this, [this] { Form_Activate(); });
    } else if (e->type() == QEvent::WindowDeactivate) {
        if (ownDialogs_ > 0)
            heldByOwnDialog_ = true;
        else
            QTimer::singleShot(0, this, [this] { deactivationSettled(); });
    }
    return QWidget::event(e);
}

void FrmUserLoad::deactivationSettled()
{
    if (isActiveWindow() || unloaded_)
        return;
    QWidget* active = QApplication::activeWindow();
    // Another program, or a modal dialog: the window has not lost the activation to a window of ours.
    if (!active || QApplication::activeModalWidget() || ownDialogs_ > 0 || isAncestorOf(active)
        || !host_.closesOnActivationOf(active)) {
        heldByOwnDialog_ = true;
        return;
    }
    Form_Deactivate();
}

void FrmUserLoad::Form_Deactivate()
{
    if (host_.mainWindowVisible() && reportMarker_) {
        // Kept open for its report: it stays in sight above the window that took the focus, since it
        // goes on rating every calculation while its menu item is checked; its report stays above it.
        platform::raiseWithOpened(this);
        return;
    }
    close();
}

void FrmUserLoad::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    QWidget::closeEvent(e);
}

void FrmUserLoad::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    host_.clearUserLoadMark();
    // A job whose window is closing is not drawn again.
    if (jobwindow::frmdocument* job = host_.activeJobWindow(); job && !closesWithJob_->isClosing(job))
        job->guarded([job] { job->drawanchors(false); });
}

bool FrmUserLoad::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QWidget::eventFilter(watched, e);
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter walks load, safety factor, print from, print to, then Calculate.
            const std::array<QLineEdit*, 4> order{TxtUserLoad, TxtSafetyFactor, TxtPrintFrom, TxtPrintTo};
            const auto at = std::find(order.begin(), order.end(), box);
            if (at != order.end() && at + 1 != order.end())
                (*(at + 1))->setFocus(Qt::TabFocusReason);
            else if (CmdRun->isEnabled())
                CmdRun->setFocus(Qt::TabFocusReason);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        QPointer<QLineEdit> b(box);
        QTimer::singleShot(0, this, [b] {
            if (b)
                b->setSelection(b->cursorPosition(), 5);
        });
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving the window for another is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (box == TxtUserLoad)
            guarded([this] { TxtUserLoad_LostFocus(); });
        else if (box == TxtSafetyFactor) {
            leftByClick_ = reason == Qt::MouseFocusReason;
            guarded([this] { TxtSafetyFactor_LostFocus(); });
        }
    }
    return false;
}

data::GuardScope FrmUserLoad::guardScope()
{
    jobwindow::frmdocument* job = host_.activeJobWindow();
    return job ? job->guardScope() : data::GuardScope{};
}

void FrmUserLoad::guarded(const std::function<void()>& handler)
{
    data::guardEvent(handler, guardScope());
}

platform::Answer FrmUserLoad::message(const QString& text, const QString& title)
{
    platform::MessageService* m = platform::services().messages;
    if (!m)
        return platform::Answer::Ok;
    return closesWithJob_->message([&] {
        ++ownDialogs_;
        struct Done {
            int& n;
            ~Done() { --n; }
        } done{ownDialogs_};
        return m->show(text, platform::Buttons::Ok, platform::Icon::None, title);
    });
}

// --- the search ----------------------------------------------------------------------------------------

void FrmUserLoad::CmdRun_Click()
{
    Form_Activate();
}

void FrmUserLoad::Form_Activate()
{
    if (unloaded_)
        return;
    guarded([this] {
        jobwindow::frmdocument* job = host_.activeJobWindow();
        if (!job)
            return;
        engine::JobContext& ctx = job->job;
        const QColor jobColour = job->palette().color(QPalette::Window);
        QPalette own = palette();
        own.setColor(QPalette::Window, jobColour);
        setPalette(own);
        setAutoFillBackground(true);
        if (reportMarker_) {
            reportMarker_ = false;
            return;
        }
        closesWithJob_->follow(job);
        // Binding: report2 and report2a in the settings database.
        const QString settings = job->AnchorFamily.databaseName();
        Report2.setDatabaseName(settings);
        Report2.refresh();
        report2a.setDatabaseName(settings);
        report2a.refresh();
        TxtUserLoad->setSelection(0, 100);

        const Value typeField = engine::jobInfoField(ctx, QStringLiteral("anchortype"));
        const QString type = typeField.isNull() ? QString() : typeField.toText().left(7).toUpper();
        if (type == QLatin1String("SOILNAI"))
            return;
        QString refusal;
        if (ctx.soilLayers().recordCount() == 0)
            refusal = QStringLiteral("Please enter soil profile first");
        else if (type == QLatin1String("TIEBACK") && ctx.faults().recordCount() < 2)
            refusal = QStringLiteral("Tiebacks require a failure surface");
        if (!refusal.isEmpty()) {
            message(refusal, QStringLiteral("error"));
            close();
            return;
        }

        // The anchor labels: enabled for the slots with a length, the current anchor in blue.
        data::Recordset& anchors = ctx.anchors();
        const std::optional<data::Bookmark> current = anchors.hasCurrent() ? std::optional(anchors.bookmark()) : std::nullopt;
        for (int i = 0; i < 8; ++i) {
            const bool used = i < anchors.recordCount()
                              && anchors.valueAt(i, anchors.fieldIndex(QStringLiteral("extensionlength"))).leadingNumber() > 0;
            setForeColor(LblAnchor[size_t(i)], kBlack);
            LblAnchor[size_t(i)]->setEnabled(used);
        }
        if (current) {
            anchors.setBookmark(*current);
            const int number = int(anchors.field(QStringLiteral("anchornumber")).leadingNumber());
            if (number >= 1 && number <= 8)
                setForeColor(LblAnchor[size_t(number - 1)], kBlue);
        }

        const double shown = shownDepth(ctx);
        if (leadingNumber(TxtPrintTo->text()) == 0)
            TxtPrintTo->setText(QString::number(int(std::floor(shown))));
        const bool metricJob = engine::isMetricJob(ctx);
        LblMetric->setText(metricJob ? QStringLiteral("Metric") : QStringLiteral("US units"));
        LblMetric->show();
        LblUnits->setText(metricJob ? QStringLiteral("kN") : QStringLiteral("kips"));
        LblUnits->show();
        const QString lengthUnit = metricJob ? QStringLiteral("m") : QStringLiteral("ft");
        DBGrid1->setColumnCaptions({{0, QStringLiteral("Anchor Length (%1)").arg(lengthUnit)},
                                    {1, QStringLiteral("Tip Depth (%1)").arg(lengthUnit)}});
        LstTrialCap->clear();

        helpKey = QStringLiteral("User Load");
        if (type == QLatin1String("COMPRES")) {
            setWindowTitle(QStringLiteral("Pile Calculations - User Load"));
            LblSelectAnchor->setText(QStringLiteral("Select Pile #"));
        } else {
            setWindowTitle(QStringLiteral("Anchor Calculations - User Load"));
        }
        LblUserLoad->show();
        TxtUserLoad->show();
        if (designLoad(TxtUserLoad->text()) == 0)
            TxtUserLoad->setFocus();

        // Told once the window is built, so that no half-made window stands behind the message.
        tellUnknownProductChoice(ctx);

        SearchRequest request;
        request.series = LblFamily->text();
        request.load = Value(TxtUserLoad->text());
        request.safetyFactor = Value(TxtSafetyFactor->text());
        request.checked = checkedCodes();
        request.shotgunInUse = host_.shotgunInUse();
        const QString title = windowTitle().leftJustified(40, QLatin1Char(' '), true);
        // The progress shows at once: only the boxes that change colour are painted, not the window.
        request.progress = [this, title](const QString& code) {
            setWindowTitle(title + QStringLiteral("Config # ") + code);
            for (int k = 0; k < int(listedCodes_.size()); ++k)
                if (listedCodes_.at(k) == code && ChkConfig[size_t(k)]->isChecked())
                    setForeColor(ChkConfig[size_t(k)], kDarkRed);
            platform::paintPendingNow(this);
        };
        cmdrunning->show();
        platform::paintPendingNow(this);
        struct Hide {
            FrmUserLoad* w;
            ~Hide()
            {
                w->cmdrunning->hide();
                for (QCheckBox* c : w->ChkConfig)
                    setForeColor(c, kBlack);
            }
        } hide{this};
        search_ = runUserLoadSearch(ctx, request);
        searched_ = job;
        setWindowTitle(title);

        DBGrid1Caption->setText(search_.gridCaption);
        DBGrid1Caption->show();
        DBGrid1->show();
        LstTrialCap->addItems(search_.listLines());
        if (search_.end == SearchEnd::Searched) {
            // The print buttons serve the capacities just written for this anchor.
            CmdPreview->setEnabled(true);
            CmdPrint->setEnabled(true);
        }
        // report2 is one table for every job: until this search has written its rows (a series chosen,
        // the shotgun not in use) they are the rows some earlier search left, perhaps of another job.
        // The grid shows none of them.
        if (search_.end == SearchEnd::NoLoad || search_.end == SearchEnd::Searched)
            Report2.refresh();
        else
            Report2.setDatabaseName(QString());
        DBGrid1->reload();
        // The headings go to the grid in one batch: the header sizes every column to its contents
        // again on each change it is told of.
        std::vector<std::pair<int, QString>> captions;
        int firstFree = 2;
        for (const SearchColumn& c : search_.columns) {
            captions.emplace_back(c.position, c.caption);
            firstFree = c.position + 1;
        }
        // Only the columns this search captioned with their configurations are shown: the others hold
        // nothing of it, under their field names.
        showGridColumns(firstFree, captions);
        if (search_.end == SearchEnd::UserConfiguration)
            message(QStringLiteral("Anchor %1 has a user-defined helix configuration, which the search cannot "
                                   "replace by the stock configurations. Choose a stock configuration for it "
                                   "first.")
                        .arg(search_.anchorNumber),
                    QStringLiteral("User Load"));
        else if (search_.end == SearchEnd::Searched && search_.lines.empty())
            message(QStringLiteral("No matches found"), QStringLiteral("User Load"));
    });
}

void FrmUserLoad::showGridColumns(int firstFree, std::vector<std::pair<int, QString>> captions)
{
    DBGrid1->showColumns([firstFree](int i) { return i < firstFree; });
    for (int i = firstFree; i <= 26; ++i)
        captions.emplace_back(i, QStringLiteral(" "));
    DBGrid1->setColumnCaptions(captions);
}

QStringList FrmUserLoad::checkedCodes() const
{
    QStringList codes;
    for (int k = 0; k < int(listedCodes_.size()) && k < kConfigBoxes; ++k)
        if (ChkConfig[size_t(k)]->isChecked())
            codes << listedCodes_.at(k);
    return codes;
}

QStringList FrmUserLoad::printedCodes() const
{
    QStringList codes;
    for (int k = 0; k < int(listedCodes_.size()) && k < kConfigBoxes; ++k)
        if (ChkConfig[size_t(k)]->isChecked() && ChkPrint[size_t(k)]->isChecked())
            codes << listedCodes_.at(k);
    return codes;
}

bool FrmUserLoad::anyPrintBoxChecked() const
{
    for (const QCheckBox* box : ChkPrint)
        if (box->isChecked())
            return true;
    return false;
}

// --- the series and configurations -----------------------------------------------------------------

void FrmUserLoad::keepOrRefuse(QLineEdit* box, const QString& refusal, QString& lastGood)
{
    if (jobwindow::keepOrPutBack(*box, refusal, lastGood))
        message(refusal);
}

void FrmUserLoad::tellUnknownProductChoice(engine::JobContext& ctx)
{
    // Only the series matters here: the search tries its own helix configurations, whatever the
    // anchor stores (a former soil nail stores none).
    const std::optional<run::ImpossibleValue> unknown = run::unknownProductChoice(ctx);
    if (!unknown || unknown->field != QLatin1String("anchorfamily")) {
        toldUnknownChoice_.clear();
        return;
    }
    const QString text = run::impossibleValueMessage(ctx.anchors().field(QStringLiteral("anchornumber")),
                                                     unknown->field, unknown->value);
    // Said once: the window is activated again when the message closes.
    if (text == toldUnknownChoice_)
        return;
    toldUnknownChoice_ = text;
    message(text);
}

void FrmUserLoad::TxtUserLoad_LostFocus()
{
    if (jobwindow::frmdocument* job = host_.activeJobWindow())
        keepOrRefuse(TxtUserLoad, loadRefusal(job->job, TxtUserLoad->text()), lastGoodLoad_);
    listProductSeries();
}

void FrmUserLoad::TxtSafetyFactor_LostFocus()
{
    keepOrRefuse(TxtSafetyFactor, safetyFactorRefusal(TxtSafetyFactor->text()), lastGoodFactor_);
    const QString text = TxtSafetyFactor->text();
    double factor = safetyFactor(Value(text));
    if (factor < 1)
        factor = 1;
    if (text.trimmed().isEmpty() || safetyFactor(Value(text)) < 1)
        TxtSafetyFactor->setText(numberToTextTrimmed(factor));
    listProductSeries();
    // The focus goes back to the load box once the focus change under way is done. A mouse press took
    // it: the control under the mouse clicks only on the release, and only while it keeps the focus.
    const auto back = [this] {
        TxtUserLoad->setFocus();
        TxtUserLoad->setCursorPosition(0);
    };
    if (std::exchange(leftByClick_, false))
        afterMouseRelease(this, back);
    else
        QTimer::singleShot(0, this, back);
}

void FrmUserLoad::listProductSeries()
{
    const double load = designLoad(Value(TxtUserLoad->text()));
    jobwindow::frmdocument* job = host_.activeJobWindow();
    double required = 0;
    QStringList offered;
    if (load >= 1 && job) {
        required = requiredCapacity(job->job, load, safetyFactor(Value(TxtSafetyFactor->text())));
        offered = offeredSeries(engine::jobInfoField(job->job, QStringLiteral("anchortype")), required);
    }
    // Leaving a box without changing what is offered (to press Calculate, or to tick a box listed)
    // keeps what is listed: listing anew would hide the boxes under the click.
    const QStringList listing = load >= 1 && job ? QStringList{QString::number(required, 'g', 17)} + offered : QStringList();
    if (!listing.isEmpty() && listing == listedFor_)
        return;
    listedFor_ = listing;
    LblSelectFamily->setText(QStringLiteral("Select Product Series"));
    LblSelectConfigurations->hide();
    LblBearingOnly->hide();
    LblPrint->hide();
    LblCalculate->hide();
    for (int k = 0; k < kConfigBoxes; ++k) {
        ChkConfig[size_t(k)]->hide();
        ChkPrint[size_t(k)]->hide();
    }
    CmdSelectConfig->hide();
    CmdClearConfig->hide();
    if (listing.isEmpty())
        return;
    for (int i = 0; i < int(ChkFamily.size()); ++i) {
        QRadioButton* option = ChkFamily[size_t(i)];
        if (i < offered.size()) {
            option->setText(offered.at(i));
            option->show();
        } else {
            option->hide();
        }
        option->setChecked(false);
    }
    LblSelectFamily->show();
}

void FrmUserLoad::ChkFamily_Click(int Index)
{
    const QString series = ChkFamily[size_t(Index)]->text();
    LblSelectFamily->setText(QStringLiteral("       Product Series"));
    LblFamily->setText(series);
    LblFamily->show();
    if (jobwindow::frmdocument* job = host_.activeJobWindow())
        job->job.mainWindow.userLoadFamilyCaption = series;
    listConfigurations(series);
    CmdRun->setEnabled(true);
    for (QRadioButton* option : ChkFamily)
        option->hide();
}

void FrmUserLoad::LblSelectFamily_Click()
{
    if (LblFamily->text() != kNoSeries)
        listConfigurations(LblFamily->text());
}

void FrmUserLoad::listConfigurations(const QString& series)
{
    // The options and the boxes share the column below the series heading: one at a time.
    for (QRadioButton* option : ChkFamily)
        option->hide();
    LblSelectConfigurations->hide();
    LblPrint->hide();
    LblCalculate->hide();
    for (int k = 0; k < kConfigBoxes; ++k) {
        ChkConfig[size_t(k)]->hide();
        ChkPrint[size_t(k)]->hide();
    }
    if (designLoad(Value(TxtUserLoad->text())) < 1)
        return;
    jobwindow::frmdocument* job = host_.activeJobWindow();
    if (!job)
        return;
    LblSelectConfigurations->show();
    LblPrint->show();
    LblCalculate->show();
    listedCodes_.clear();
    int k = 0;
    for (const Configuration& c : pricedConfigurations(job->job, series)) {
        if (k == kConfigBoxes)
            break;
        setWholeCaption(ChkConfig[size_t(k)], boxCaption(c), font());
        ChkConfig[size_t(k)]->setToolTip(c.code);
        ChkConfig[size_t(k)]->show();
        ChkPrint[size_t(k)]->show();
        listedCodes_ << c.code;
        ++k;
    }
    const double top = 2040 + 240 * k + 100;
    placement_.setTop(CmdSelectConfig, top);
    placement_.setTop(CmdClearConfig, top);
    CmdSelectConfig->show();
    CmdClearConfig->show();
}

void FrmUserLoad::ChkConfig_Click(int Index)
{
    QCheckBox* print = ChkPrint[size_t(Index)];
    if (ChkConfig[size_t(Index)]->isChecked()) {
        print->setEnabled(true);
    } else {
        print->setEnabled(false);
        print->setChecked(false);
    }
}

void FrmUserLoad::ChkPrint_Click(int Index)
{
    if (!ChkPrint[size_t(Index)]->isChecked())
        return;
    int checked = 0;
    for (QCheckBox* p : ChkPrint)
        checked += p->isChecked() ? 1 : 0;
    if (checked > kMostPrinted) {
        ChkPrint[size_t(Index)]->setChecked(false);
        message(QStringLiteral("Maximum of 5 columns may be printed at one time."));
    }
}

void FrmUserLoad::CmdSelectConfig_Click()
{
    for (QCheckBox* c : ChkConfig)
        c->setChecked(true);
}

void FrmUserLoad::CmdClearConfig_Click()
{
    for (QCheckBox* c : ChkConfig)
        c->setChecked(false);
}

// --- anchors, help, applying -----------------------------------------------------------------------

void FrmUserLoad::LblAnchor_Click(int Index)
{
    for (QLabel* l : LblAnchor)
        setForeColor(l, kBlack);
    setForeColor(LblAnchor[size_t(Index)], kBlue);
    jobwindow::frmdocument* job = host_.activeJobWindow();
    if (job && job->Anchors.isOpen()) {
        data::Recordset& anchors = job->Anchors.recordset();
        anchors.moveFirst();
        if (Index < anchors.recordCount())
            anchors.setAbsolutePosition(Index);
    }
    CmdRun->setEnabled(true);
    CmdPreview->setEnabled(false);
    CmdPrint->setEnabled(false);
}

void FrmUserLoad::CmdHelp_Click()
{
    if (platform::HelpService* help = platform::services().help) {
        ++ownDialogs_;
        help->showKey(QDir(data::programFolder()).filePath(QStringLiteral("anchor.hlp")), QStringLiteral("User Load"));
        --ownDialogs_;
    }
}

void FrmUserLoad::LstTrialCap_DblClick()
{
    const int row = LstTrialCap->currentRow();
    const QString line = row >= 0 ? LstTrialCap->item(row)->text() : QString();
    if (leadingNumber(line.right(2)) < 11)
        return;
    // The line is one of the results of the last search: heading and empty line first.
    const int index = row - 2;
    if (index < 0 || index >= int(search_.lines.size()) || search_.lines[size_t(index)].text != line)
        return;
    jobwindow::frmdocument* job = searched_.data();
    if (!job)
        return;
    if (!applyTrialLine(job->job, search_, search_.lines[size_t(index)]))
        return;
    job->drawanchors(true);
    job->pleaserun(true);
}

// --- the shared window and its command -----------------------------------------------------------------

namespace {
std::function<void(FrmUserLoad&, bool)>& installedReportCommand()
{
    static std::function<void(FrmUserLoad&, bool)> command;
    return command;
}
} // namespace

void setUserLoadReportCommand(std::function<void(FrmUserLoad&, bool print)> command)
{
    installedReportCommand() = std::move(command);
}

FrmUserLoad* userLoadWindow()
{
    return shared().data();
}

FrmUserLoad* showUserLoadWindow(UserLoadHost& host, QWidget* parent)
{
    QPointer<FrmUserLoad>& window = shared();
    if (!window)
        window = new FrmUserLoad(host, parent);
    window->show();
    window->raise();
    window->activateWindow();
    return window.data();
}

void installUserLoadCommands()
{
    mainwindow::commandRegistry().set(mainwindow::cmd::ShowUserLoad, [] {
        showUserLoadWindow(mainWindowHost(), mainwindow::frmMain::instance());
    });
}

void uninstallUserLoadCommands()
{
    mainwindow::commandRegistry().remove(mainwindow::cmd::ShowUserLoad);
    if (FrmUserLoad* w = userLoadWindow())
        delete w;
}

} // namespace dorvik::userload
