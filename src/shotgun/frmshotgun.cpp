#include "shotgun/frmshotgun.h"

#include "engine/module1.h"
#include "jobwindow/boundcontrols.h"
#include "jobwindow/closeswithjob.h"
#include "jobwindow/frmdocument.h"
#include "jobwindow/gridheadings.h"
#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowfactory.h"
#include "mainwindow/shared.h"
#include "platform/qt/forecolor.h"
#include "platform/qt/screenplacement.h"
#include "platform/qt/windowstacking.h"
#include "platform/qt/stillopen.h"
#include "platform/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace dorvik::shotgun {

using jobwindow::frmdocument;

namespace {

QPointer<FrmShotgun>& sharedWindow()
{
    static QPointer<FrmShotgun> window;
    return window;
}

QFont boldFont(double points)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

QString disclaimer()
{
    return QStringLiteral("Quorlex cannot account for all design parameters required to select the most efficient "
                          "anchor.  This option is only a guide.  For more accurate information, contact your local "
                          "distributor/dealer.");
}

// Clicks on the anchor number labels.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void(QObject*)> clicked) : QObject(parent), clicked_(std::move(clicked)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* label = qobject_cast<QLabel*>(watched);
            if (label && label->isEnabled())
                clicked_(watched);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QObject*)> clicked_;
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// Host and hooks

ShotgunHost ShotgunHost::program()
{
    ShotgunHost host;
    host.activeJob = [] { return mainwindow::activeDocument(); };
    host.shotgunChecked = [] {
        mainwindow::frmMain* main = mainwindow::frmMain::instance();
        return main && main->isChecked(QStringLiteral("MnuShotgun"));
    };
    host.uncheckShotgun = [] {
        if (mainwindow::frmMain* main = mainwindow::frmMain::instance())
            main->setChecked(QStringLiteral("MnuShotgun"), false);
    };
    host.mainVisible = [] {
        mainwindow::frmMain* main = mainwindow::frmMain::instance();
        return main && main->isVisible();
    };
    host.printGraph = [](const QString& word) {
        return mainwindow::commandRegistry().run(mainwindow::cmd::PrintGraph, word);
    };
    return host;
}

ShotgunReportHooks& shotgunReportHooks()
{
    static ShotgunReportHooks hooks;
    return hooks;
}

// ---------------------------------------------------------------------------------------------------
// The shared instance

FrmShotgun* FrmShotgun::instance()
{
    return sharedWindow().data();
}

FrmShotgun* FrmShotgun::sharedInstance()
{
    if (!sharedWindow()) {
        QWidget* parent = mainwindow::frmMain::instance();
        sharedWindow() = new FrmShotgun(ShotgunHost::program(), parent);
    }
    return sharedWindow().data();
}

void FrmShotgun::showShared()
{
    FrmShotgun* w = sharedInstance();
    // Opened over the main window, wholly on its screen.
    if (!w->isVisible())
        platform::placeOver(*w, w->parentWidget());
    w->show();
    w->raise();
    w->activateWindow();
}

Value FrmShotgun::currentShotgunAngle()
{
    FrmShotgun* w = instance();
    if (!w || !w->Shotgun.isOpen())
        return Value::null();
    data::Recordset& rs = w->Shotgun.recordset();
    if (!rs.hasCurrent())
        return Value::null();
    return rs.field(QStringLiteral("installangle"));
}

// ---------------------------------------------------------------------------------------------------
// The window

FrmShotgun::FrmShotgun(ShotgunHost host, QWidget* parent) : QWidget(parent, Qt::Window), host_(std::move(host))
{
    setObjectName(QStringLiteral("FrmShotgun"));
    // The window was laid out for a small dialog font.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    setWindowTitle(QStringLiteral("Shotgun"));
    buildControls();
    closesWithJob_ = new jobwindow::ClosesWithJob(this);
    closesWithJob_->follow(host_.activeJob ? host_.activeJob() : nullptr);
}

FrmShotgun::~FrmShotgun()
{
    // A window deleted without closing leaves no menu check behind either.
    if (!unloaded_ && host_.uncheckShotgun)
        host_.uncheckShotgun();
    // The grid reads Report4, a member gone before QWidget's destructor hides (and so measures) the
    // children of a window deleted while shown: the grid goes first.
    delete DBGrid3;
}

frmdocument* FrmShotgun::analysedJob() const
{
    return job_.data();
}

frmdocument* FrmShotgun::analysedOrActiveJob() const
{
    return job_ ? job_.data() : (host_.activeJob ? host_.activeJob() : nullptr);
}

void FrmShotgun::buildControls()
{
    resize(int(twipsToPixels(11085)), int(twipsToPixels(8700)));
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto box = [this](const QString& name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        return b;
    };
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };

    // The heading lines run on to the window's right edge: their texts are longer in our fonts than
    // the widths they were laid out for, and nothing stands beside them.
    for (int i = 0; i < 6; ++i) {
        Label[size_t(i)] = label(QStringLiteral("Label%1").arg(i + 2).toLatin1().constData(), QString());
        placement_.place(Label[size_t(i)], 480, 120 + 240 * i, 10500, 255);
    }

    std::vector<jobwindow::DataGrid::Column> columns;
    for (const char* field : {"cola", "colb", "colc", "cold", "cole", "colf", "colg", "colh", "colI", "colJ", "colK",
                              "colL", "colM", "colN", "colO", "colP", "colQ", "colR"})
        columns.push_back({QString::fromLatin1(field), QString::fromLatin1(field)});
    DBGrid3 = new jobwindow::DataGrid(&Report4, std::move(columns), this);
    DBGrid3->setObjectName(QStringLiteral("DBGrid3"));
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid3->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    DBGrid3->horizontalHeader()->setDefaultSectionSize(120);
    DBGrid3->horizontalHeader()->setMinimumSectionSize(60);
    DBGrid3->horizontalHeader()->setMinimumHeight(6 * DBGrid3->fontMetrics().height() + 6);
    for (int c = kGridColumns; c < DBGrid3->columnCount(); ++c)
        DBGrid3->setColumnHidden(c, true);
    DBGrid3->setWordWrap(false);
    // A cell cut at its edge keeps more of an angle header ("Angle =  47.5") than an ellipsis would.
    DBGrid3->setTextElideMode(Qt::ElideNone);
    placement_.place(DBGrid3, 120, 1680, 8535, 5415);
    // Every handler runs under the one guard, with the scope of the job window analysed (or active);
    // the commands guard their own parts (and clean up after a failed one).
    const data::ScopeSource scope = [this] { return guardScope(); };
    const data::WindowGuard parts = data::partsGuarded(scope);
    data::connectGuarded(DBGrid3, &QAbstractItemView::doubleClicked, this, scope,
                         [this](const QModelIndex& index) { applyTrial(index.row()); });

    LblLengthRange = label("LblLengthRange", QStringLiteral("Length Range:"));
    TxtLengthRangeFrom = box(QStringLiteral("TxtLengthRangeFrom"));
    TxtLengthRangeTo = box(QStringLiteral("TxtLengthRangeTo"));
    lblLI = label("lblLI", QStringLiteral("Length Increments"));
    lblLI->setWordWrap(true);
    txtLI = box(QStringLiteral("txtLI"));
    lblAngle1 = label("lblAngle1", QStringLiteral("Angles"));
    // The captions take the unit in our fonts: they reach to the window's edge.
    placement_.placeAll({{LblLengthRange, {9000, 1680, 1935, 255}},
                         {TxtLengthRangeFrom, {9000, 1920, 615, 285}},
                         {TxtLengthRangeTo, {9840, 1920, 615, 285}},
                         {lblLI, {9000, 2280, 1935, 255}},
                         {txtLI, {9000, 2520, 615, 375}},
                         {lblAngle1, {9000, 3000, 1215, 255}}});
    static const double angleLeft[kAngleBoxes] = {9000, 9720, 10440, 9000, 9720, 10440};
    static const double angleTop[kAngleBoxes] = {3240, 3240, 3240, 3840, 3840, 3840};
    for (int k = 0; k < kAngleBoxes; ++k) {
        txtAngle[size_t(k)] = box(QStringLiteral("txtAngle(%1)").arg(k));
        placement_.place(txtAngle[size_t(k)], angleLeft[k], angleTop[k], 495, 375);
    }
    for (QWidget* w : {static_cast<QWidget*>(LblLengthRange), static_cast<QWidget*>(TxtLengthRangeFrom),
                       static_cast<QWidget*>(TxtLengthRangeTo), static_cast<QWidget*>(lblLI),
                       static_cast<QWidget*>(txtLI), static_cast<QWidget*>(lblAngle1)})
        w->hide();
    for (QLineEdit* b : txtAngle)
        b->hide();

    // Tab order: the range, the increment, the six angles, then Calculate.
    setTabOrder(TxtLengthRangeFrom, TxtLengthRangeTo);
    setTabOrder(TxtLengthRangeTo, txtLI);
    setTabOrder(txtLI, txtAngle[0]);
    for (int k = 1; k < kAngleBoxes; ++k)
        setTabOrder(txtAngle[size_t(k - 1)], txtAngle[size_t(k)]);

    LblSelectAnchor = label("LblSelectAnchor", QStringLiteral("Select Anchor #"));
    placement_.place(LblSelectAnchor, 9000, 4440, 1935, 255);
    LblMetric = label("LblMetric", QStringLiteral("Metric"));
    platform::setForeColor(LblMetric, QColor(255, 0, 0));
    placement_.place(LblMetric, 9120, 5280, 735, 255);
    LblMetric->hide();
    auto* clicks = new ClickFilter(this, [this](QObject* watched) {
        for (int i = 0; i < 8; ++i)
            if (LblAnchor[size_t(i)] == watched)
                data::guardParts([&] { LblAnchor_Click(i); }, guardScope());
    });
    for (int i = 0; i < 8; ++i) {
        QLabel* l = label(QStringLiteral("LblAnchor(%1)").arg(i).toLatin1().constData(), QString::number(i + 1));
        l->setFont(boldFont(9.75));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(clicks);
        placement_.place(l, 9000 + 240 * i, 4680, 135 + 60, 255);
        LblAnchor[size_t(i)] = l;
    }

    CmdRun = button("CmdRun", QStringLiteral("&Calculate"));
    CmdPrint = button("CmdPrint", QStringLiteral("Print"));
    CmdPreview = button("CmdPreview", QStringLiteral("Preview"));
    CmdGraph = button("CmdGraph", QStringLiteral("Graph"));
    CmdHelp = button("CmdHelp", QStringLiteral("Help"));
    for (QPushButton* b : {CmdRun, CmdPrint, CmdPreview, CmdGraph})
        b->setFont(boldFont(12));
    placement_.placeAll({{CmdRun, {3000, 7200, 1335, 855}},
                         {CmdPrint, {4320, 7200, 975, 855}},
                         {CmdPreview, {5280, 7200, 1095, 855}},
                         {CmdGraph, {6360, 7200, 1095, 855}},
                         {CmdHelp, {7440, 7200, 735, 855}}});
    setTabOrder(txtAngle[kAngleBoxes - 1], CmdRun);
    data::connectGuarded(CmdRun, &QPushButton::clicked, this, parts, [this] { CmdRun_Click(); });
    data::connectGuarded(CmdGraph, &QPushButton::clicked, this, parts, [this] { CmdGraph_Click(); });
    data::connectGuarded(CmdPreview, &QPushButton::clicked, this, parts, [this] { CmdPreview_Click(); });
    data::connectGuarded(CmdPrint, &QPushButton::clicked, this, parts, [this] { CmdPrint_Click(); });
    data::connectGuarded(CmdHelp, &QPushButton::clicked, this, parts, [this] { CmdHelp_Click(); });

    cmdrunning = button("cmdrunning", QStringLiteral("Calculating"));
    cmdrunning->setFont(boldFont(18));
    cmdrunning->setStyleSheet(QStringLiteral("background-color: rgb(255, 192, 128);"));
    placement_.place(cmdrunning, 2400, 3360, 5415, 1095);
    cmdrunning->hide();

    Lbldisclaimer = label("Lbldisclaimer", disclaimer());
    Lbldisclaimer->setWordWrap(true);
    placement_.place(Lbldisclaimer, 2640, 8160, 6975, 495);

    // Inputs changed; an angle or the range end also caps the range end at the longest trial.
    for (QLineEdit* b : txtAngle)
        data::connectGuarded(b, &QLineEdit::textChanged, this, scope, [this] {
            inputsChanged();
            capRangeEnd();
        });
    data::connectGuarded(TxtLengthRangeTo, &QLineEdit::textChanged, this, scope, [this] {
        inputsChanged();
        capRangeEnd();
    });
    data::connectGuarded(TxtLengthRangeTo, &QLineEdit::editingFinished, this, scope, [this] { capRangeEnd(); });
    data::connectGuarded(TxtLengthRangeFrom, &QLineEdit::textChanged, this, scope, [this] { inputsChanged(); });
    for (QLineEdit* b : {TxtLengthRangeFrom, TxtLengthRangeTo, txtLI})
        b->installEventFilter(this);
    for (QLineEdit* b : txtAngle)
        b->installEventFilter(this);
    data::connectGuarded(txtLI, &QLineEdit::textChanged, this, scope, [this] { inputsChanged(); });
}

// ---------------------------------------------------------------------------------------------------
// Events

bool FrmShotgun::event(QEvent* e)
{
    if (closesWithJob_ && closesWithJob_->holdsDeletion(e))
        return true;
    if (e->type() == QEvent::WindowActivate) {
        // After the activation is through, so that a message or a close does not interrupt it.
        QTimer::singleShot(0, this, [this] { data::guardParts([this] { Form_Activate(); }, guardScope()); });
    } else if (e->type() == QEvent::WindowDeactivate) {
        QTimer::singleShot(0, this, [this] { data::guardParts([this] { Form_Deactivate(); }, guardScope()); });
    }
    return QWidget::event(e);
}

void FrmShotgun::closeEvent(QCloseEvent* e)
{
    Form_Unload();
    e->accept();
}

bool FrmShotgun::eventFilter(QObject* watched, QEvent* e)
{
    auto* box = static_cast<QLineEdit*>(watched);
    if (e->type() == QEvent::FocusIn) {
        lastGood_[box] = box->text();
    } else if (e->type() == QEvent::FocusOut) {
        // Leaving the window for another (or for a message) is no leaving of the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            data::guardEvent([&] { checkBox(box); }, guardScope());
    }
    // Enter in a box walks on instead of reaching the box.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            walkFrom(static_cast<QWidget*>(watched));
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void FrmShotgun::checkBox(QLineEdit* box)
{
    // Only what the user typed is checked. A text the window wrote itself (the default angles, one of
    // which may be 0 or empty) is taken as it stands: the sweep skips what is no angle to try.
    if (!box->isModified()) {
        lastGood_[box] = box->text();
        return;
    }
    const InputBox kind = box == TxtLengthRangeFrom ? InputBox::From
                          : box == TxtLengthRangeTo ? InputBox::To
                          : box == txtLI            ? InputBox::Increment
                                                    : InputBox::Angle;
    frmdocument* doc = analysedOrActiveJob();
    const QString refusal = inputRefusal(kind, box->text(), doc && engine::isMetricJob(doc->job));
    // The box keeps its last good text; a refused one is told once.
    if (jobwindow::keepOrPutBack(*box, refusal, lastGood_[box]))
        tell(refusal);
}

void FrmShotgun::walkFrom(QWidget* box)
{
    // The boxes in tab order, then Calculate; a target that cannot take the focus leaves it where it is.
    std::vector<QWidget*> order{TxtLengthRangeFrom, TxtLengthRangeTo, txtLI};
    for (QLineEdit* b : txtAngle)
        order.push_back(b);
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] != box)
            continue;
        QWidget* next = i + 1 < order.size() ? order[i + 1] : static_cast<QWidget*>(CmdRun);
        if (!next->isHidden() && next->isEnabled())
            next->setFocus(Qt::TabFocusReason);
        return;
    }
}

bool FrmShotgun::belongsHere(QWidget* window) const
{
    for (QWidget* w = window; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void FrmShotgun::Form_Activate()
{
    // Back here while busy: whatever took the focus has given it back.
    if (busy_)
        ownWindowTookFocus_ = false;
    if (unloaded_ || busy_)
        return;
    if (awayToOwn_) {
        awayToOwn_ = false;
        if (reportMarker_)
            analyse(); // only takes the marker away
        return;
    }
    analyse();
}

void FrmShotgun::Form_Deactivate()
{
    if (unloaded_ || !isVisible())
        return;
    QWidget* now = QApplication::activeWindow();
    // Messages and dialogs (ours, or those of a command we run), the help, or another program taking
    // the focus are no move to another window of this program.
    awayToOwn_ = !now || belongsHere(now) || qobject_cast<QDialog*>(now) || helpShown_;
    helpShown_ = false;
    if (busy_)
        ownWindowTookFocus_ = ownWindowTookFocus_ || (now && awayToOwn_);
    if (busy_ || awayToOwn_)
        return;
    if (host_.mainVisible && host_.mainVisible() && reportMarker_) {
        // Kept open for its report: it stays in sight above the window that took the focus, and its
        // report above it.
        platform::raiseWithOpened(this);
        return;
    }
    unload();
}

void FrmShotgun::unload()
{
    close();
}

void FrmShotgun::Form_Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    // A job whose window is closing is not drawn again.
    if (frmdocument* doc = host_.activeJob ? host_.activeJob() : nullptr; doc && !closesWithJob_->isClosing(doc))
        doc->guarded([&] { doc->drawanchors(false); });
    // Whichever way the window goes, the menu no longer says it is open.
    if (host_.uncheckShotgun)
        host_.uncheckShotgun();
    hide();
    // The next opening starts afresh, from empty boxes.
    if (sharedWindow() == this)
        deleteLater();
}

data::GuardScope FrmShotgun::guardScope() const
{
    frmdocument* doc = analysedOrActiveJob();
    return doc ? doc->guardScope() : data::GuardScope{};
}

void FrmShotgun::tell(const QString& text, const QString& title)
{
    if (platform::MessageService* messages = platform::services().messages)
        closesWithJob_->message([&] { return messages->show(text, platform::Buttons::Ok, platform::Icon::None, title); });
}

// ---------------------------------------------------------------------------------------------------
// The analysis

void FrmShotgun::analyse()
{
    // Report marker: returning from the report shows the earlier results without a new run.
    frmdocument* doc = host_.activeJob ? host_.activeJob() : nullptr;
    if (reportMarker_) {
        reportMarker_ = false;
        if (doc)
            setPalette(doc->palette());
        return;
    }
    if (!doc) {
        // The job window went away while the report was shown: nothing to analyse.
        unload();
        return;
    }
    setPalette(doc->palette());
    busy_ = true;
    bool keepOpen = true;
    doc->guarded([&] { keepOpen = runAnalysis(*doc); });
    doc->PLOTTINGGRAPH = false;
    endBusy(keepOpen);
}

void FrmShotgun::endBusy(bool keepOpen)
{
    busy_ = false;
    cmdrunning->hide();
    const bool focusTaken = std::exchange(ownWindowTookFocus_, false);
    if (!keepOpen) {
        unload();
        return;
    }
    // A message or dialog of the work (the soft-soil caution of the graph's calculation, the printer
    // dialog) took the focus and, closing, handed it to the window it belongs to, the main window: the
    // user never left this window, so it takes the focus back, and leaving it closes it as always.
    if (focusTaken && isVisible() && !unloaded_) {
        raise();
        activateWindow();
    }
}

bool FrmShotgun::runAnalysis(frmdocument& doc)
{
    engine::JobContext& job = doc.job;
    job_ = &doc;
    closesWithJob_->follow(&doc);
    trials_.clear();
    anchor_.reset();
    if (doc.Anchors.isOpen() && doc.Anchors.recordset().hasCurrent())
        anchor_ = doc.Anchors.recordset().bookmark();

    // Binding: the trial table in the settings database, the graph table in the job file.
    Report4.setDatabaseName(doc.AnchorFamily.databaseName());
    Report4.refresh();
    Shotgun.setDatabaseName(doc.Anchors.databaseName());
    Shotgun.refresh();
    emptyReport4(Report4.recordset());
    DBGrid3->reload();

    const JobCheck check = checkJob(job);
    if (check != JobCheck::Ok) {
        if (check != JobCheck::SoilNail)
            tell(checkMessage(check), QStringLiteral("error"));
        return false;
    }

    const ShotgunHeader header = describeAnchor(job, doc.mainWindow().MnuViewMetric(),
                                                {[&doc](const Value& f) { return doc.getfamilyword(f); },
                                                 [&doc](const Value& c, const Value& x) { return doc.getconfigword(c, x); }});
    const bool sweeping = host_.shotgunChecked && host_.shotgunChecked();
    showHeader(header, sweeping);
    if (!sweeping)
        return true;

    cmdrunning->show();
    repaint();

    ShotgunInputs inputs = readInputs();
    const SweepPlan plan = planSweep(job, inputs, [this](ShotgunInputs& in) {
        writeInputs(in);
        in = readInputs();
    });
    if (plan.lengthCount() > kMostTrialLengths) {
        cmdrunning->hide();
        tell(tooManyTrialsMessage());
        return true;
    }
    if (!plan.angles.empty()) {
        const SweepResult result = sweep(job, plan);
        writeReport4(Report4.recordset(), result);
        trials_ = result.trials;
    }
    DBGrid3->reload();
    // Each column as wide as its trials' texts too ("Angle =  47.5" and the rules between the angles).
    jobwindow::shareWidthByTexts(*DBGrid3);

    if (doc.Cmdwait)
        doc.Cmdwait->hide();
    if (Report4.recordset().recordCount() > 0) {
        Report4.recordset().moveFirst();
        DBGrid3->setCurrentCellQuietly(0, 0);
    }
    TxtLengthRangeFrom->setFocus();
    CmdRun->setEnabled(false);
    CmdPreview->setEnabled(true);
    CmdPrint->setEnabled(true);
    return true;
}

void FrmShotgun::showHeader(const ShotgunHeader& h, bool inputArea)
{
    for (int i = 0; i < 8; ++i) {
        LblAnchor[size_t(i)]->setEnabled(h.anchorEnabled[size_t(i)]);
        platform::setForeColor(LblAnchor[size_t(i)], i == h.currentAnchor ? QColor(0, 0, 255) : QColor(0, 0, 0));
    }
    LblMetric->setText(h.LblMetric);
    for (int i = 0; i < 6; ++i)
        Label[size_t(i)]->setText(h.labels[size_t(i)]);
    if (h.LblSelectAnchor)
        LblSelectAnchor->setText(*h.LblSelectAnchor);
    for (int c = 0; c < kGridColumns; ++c) {
        DBGrid3->setColumnCaption(c, h.columnCaption[size_t(c)]);
        DBGrid3->setColumnHidden(c, !h.columnVisible[size_t(c)]);
    }
    // The shown columns share the grid's width, their long captions wrapped and read whole.
    jobwindow::shareWidthByTexts(*DBGrid3);
    if (!inputArea)
        return;
    setWindowTitle(h.windowCaption);
    for (QWidget* w : {static_cast<QWidget*>(LblLengthRange), static_cast<QWidget*>(TxtLengthRangeFrom),
                       static_cast<QWidget*>(TxtLengthRangeTo), static_cast<QWidget*>(lblLI),
                       static_cast<QWidget*>(txtLI), static_cast<QWidget*>(lblAngle1)})
        w->show();
    for (QLineEdit* b : txtAngle)
        b->show();
    LblLengthRange->setText(h.LblLengthRange);
    lblLI->setText(h.lblLI);
}

ShotgunInputs FrmShotgun::readInputs() const
{
    ShotgunInputs in;
    for (int k = 0; k < kAngleBoxes; ++k)
        in.angles[size_t(k)] = txtAngle[size_t(k)]->text();
    in.from = TxtLengthRangeFrom->text();
    in.to = TxtLengthRangeTo->text();
    in.increment = txtLI->text();
    return in;
}

void FrmShotgun::writeInputs(const ShotgunInputs& in)
{
    // Each box written runs its change handling, as a typed change would.
    for (int k = 0; k < kAngleBoxes; ++k)
        if (txtAngle[size_t(k)]->text() != in.angles[size_t(k)])
            txtAngle[size_t(k)]->setText(in.angles[size_t(k)]);
    if (TxtLengthRangeFrom->text() != in.from)
        TxtLengthRangeFrom->setText(in.from);
    if (TxtLengthRangeTo->text() != in.to)
        TxtLengthRangeTo->setText(in.to);
    if (txtLI->text() != in.increment)
        txtLI->setText(in.increment);
}

double FrmShotgun::depthShown() const
{
    frmdocument* doc = analysedOrActiveJob();
    if (!doc || !doc->JobInfo.isOpen())
        return 0;
    return engine::jobInfoField(doc->job, QStringLiteral("depthshown")).leadingNumber();
}

void FrmShotgun::inputsChanged()
{
    CmdRun->setEnabled(true);
    CmdPrint->setEnabled(false);
    CmdPreview->setEnabled(false);
}

void FrmShotgun::capRangeEnd()
{
    ShotgunInputs in = readInputs();
    if (shotgun::capRangeEnd(depthShown(), in))
        TxtLengthRangeTo->setText(in.to);
}

// ---------------------------------------------------------------------------------------------------
// Commands

void FrmShotgun::LblAnchor_Click(int Index)
{
    frmdocument* doc = host_.activeJob ? host_.activeJob() : nullptr;
    if (!doc)
        return;
    for (QLabel* l : LblAnchor)
        platform::setForeColor(l, QColor(0, 0, 0));
    platform::setForeColor(LblAnchor[size_t(Index)], QColor(0, 0, 255));
    doc->guarded([&] {
        data::Recordset& rs = doc->Anchors.recordset();
        rs.moveFirst();
        for (int i = 0; i < Index && !rs.eof(); ++i)
            rs.moveNext();
    });
    CmdRun->setEnabled(true);
    CmdPreview->setEnabled(false);
    CmdPrint->setEnabled(false);
}

bool FrmShotgun::applyTrial(int row)
{
    frmdocument* doc = job_.data();
    if (!doc || row < 0 || size_t(row) >= trials_.size() || !trials_[size_t(row)])
        return false;
    const Trial trial = *trials_[size_t(row)];
    if (anchor_)
        doc->Anchors.recordset().setBookmark(*anchor_);
    // The analysed anchor is the job window's current one; its boxes take the trial as typed values,
    // so the window's own commit rules store them, redraw the anchor and mark the results stale.
    doc->syncBoundControls();
    doc->TXTEL->setText(numberToTextTrimmed(trial.length));
    doc->TXTEL_LostFocus();
    doc->Txtia->setText(numberToTextTrimmed(trial.angle));
    doc->Txtia_lostfocus();
    CmdRun->setEnabled(true);
    CmdPreview->setEnabled(false);
    CmdPrint->setEnabled(false);
    return true;
}

void FrmShotgun::CmdGraph_Click()
{
    QPointer<FrmShotgun> self(this);
    QPointer<frmdocument> target(analysedOrActiveJob());
    cmdrunning->show();
    busy_ = true;
    engine::PauseSeconds(1);
    // Closed during the pause (alone or with the program): the command ends with it.
    if (!self || unloaded_)
        return;
    // The rows go to the job the analysis was made for, whatever job became active meanwhile.
    frmdocument* doc = target.data();
    if (!platform::stillOpen(doc)) {
        endBusy(true);
        return;
    }
    // The page is of the anchor the window shows: one made current since the last analysis (in the job
    // window, or with the anchor labels) is analysed first, so that window and page agree.
    if (!showsCurrentAnchor(*doc)) {
        bool keepOpen = true;
        doc->guarded([&] { keepOpen = runAnalysis(*doc); });
        doc->PLOTTINGGRAPH = false;
        if (!self)
            return;
        if (!keepOpen || !showsCurrentAnchor(*doc)) {
            endBusy(keepOpen);
            return;
        }
    }
    const std::array<QString, kAngleBoxes> angles = readInputs().angles;
    const bool written = doc->guarded([&] {
        if (Shotgun.databaseName() != doc->Anchors.databaseName() || !Shotgun.isOpen()) {
            Shotgun.setDatabaseName(doc->Anchors.databaseName());
            Shotgun.refresh();
        }
        copyTrialsToShotgun(doc->job, Shotgun.recordset(), angles);
    });
    frmdocument* active = host_.activeJob ? host_.activeJob() : nullptr;
    if (written && active == doc && host_.printGraph)
        host_.printGraph(QStringLiteral("SHOTGUN"));
    else if (written && active != doc)
        tell(QStringLiteral("The shotgun graph was not printed: its job is no longer the active job."));
    if (!self)
        return;
    endBusy(true);
}

bool FrmShotgun::showsCurrentAnchor(frmdocument& doc) const
{
    if (job_.data() != &doc || !anchor_ || !doc.Anchors.isOpen())
        return false;
    const data::Recordset& anchors = doc.Anchors.recordset();
    return anchors.hasCurrent() && anchors.bookmark() == *anchor_;
}

void FrmShotgun::CmdPreview_Click()
{
    if (!shotgunReportHooks().preview)
        return;
    reportMarker_ = true;
    shotgunReportHooks().preview(*this);
}

void FrmShotgun::CmdPrint_Click()
{
    if (!shotgunReportHooks().print)
        return;
    reportMarker_ = true;
    shotgunReportHooks().print(*this);
}

void FrmShotgun::CmdHelp_Click()
{
    helpShown_ = true;
    if (platform::HelpService* help = platform::services().help)
        help->showKey(mainwindow::programHelpFile(), QStringLiteral("Shotgun"));
}

} // namespace dorvik::shotgun
