#include "configure/frmconfigure.h"

#include "configure/windowsupport.h"

#include "jobwindow/frmdocument.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowfactory.h"
#include "mainwindow/shared.h"
#include "platform/qt/helpviewer.h"
#include "platform/services.h"

#include <QApplication>

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>

namespace dorvik::configure {

namespace {

QPointer<FrmConfigure> theDialog;

// The configuration options in the frame "Configuration" (3300 twips wide): five rows of a left and a
// right column.
constexpr int kConfigRows = 5;
constexpr double kConfigColumnWidth = 1550;
constexpr double kConfigRowWidth = 3300 - 2 * 120;

// Counts the dialog's own modal windows (its messages, help), whose activation is no loss of focus.
struct OwnDialog {
    explicit OwnDialog(int& n) : n_(n) { ++n_; }
    ~OwnDialog() { --n_; }
    int& n_;
};

QLabel* label(QWidget* parent, const QString& text, bool wrap = false)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

} // namespace

FrmConfigure::FrmConfigure(jobwindow::frmdocument* job, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), job_(job)
{
    setObjectName(QStringLiteral("FrmConfigure"));
    setAttribute(Qt::WA_DeleteOnClose);
    model_ = std::make_unique<ConfigureModel>(job->job);
    model_->onStored = [this] {
        if (job_)
            job_->pleaserun(true);
    };
    model_->onFocusFirstDiameter = [this] {
        if (TxtPlateWidth[0])
            TxtPlateWidth[0]->setFocus();
    };
    buildControls();
    // The dialog edits this job's anchor: it goes with the job's window, before that is half destroyed
    // (a box that loses the focus as the dialog goes is not committed).
    data::connectGuarded(job, &jobwindow::frmdocument::closingDown, this, data::partsGuarded({}), [this] {
        closing_ = true;
        close();
    });
}

FrmConfigure::~FrmConfigure() = default;

void FrmConfigure::place(QWidget* control, double left, double top, double width, double height)
{
    placement_.place(control, left, top, width, height);
}

std::vector<QRadioButton*> FrmConfigure::makeOptions(QWidget* parent, OptionGroup& group)
{
    return makeOptionButtons(parent, group, [this](const std::function<void()>& work) { handle(work); });
}

data::WindowGuard FrmConfigure::ownGuard()
{
    // For handlers that guard their own parts: what escapes them is caught under the same policy, its
    // message the dialog's own.
    return [this](const std::function<void()>& work) {
        OwnDialog own(ownDialogs_);
        data::guardParts(work, job_ ? job_->guardScope() : data::GuardScope{});
    };
}

void FrmConfigure::buildControls()
{
    // Every handler runs under the one guard: the model's through `handle`, the others' own.
    const data::WindowGuard guard = [this](const std::function<void()>& work) { handle(work); };
    resize(int(model_->Width / kTwipsPerPixel), int(model_->Height / kTwipsPerPixel));

    // Product series: square shafts in one column, round shafts in the other.
    auto* series = new QGroupBox(QStringLiteral("Product Series"), this);
    place(series, 120, 120, 2400, 3000);
    OptFamily = makeOptions(series, model_->OptFamily);
    const int square[] = {7, 8, 0, 1, 2, 3, 4};
    const int round[] = {10, 12, 11, 9, 13, 6};
    for (int r = 0; r < 7; ++r)
        place(OptFamily[size_t(square[r])], 150, 300 + r * 370, 1100, 300);
    for (int r = 0; r < 6; ++r)
        place(OptFamily[size_t(round[r])], 1250, 300 + r * 370, 1100, 300);
    place(OptFamily[5], 1250, 300 + 6 * 370, 1100, 300); // KV: never shown

    auto* helices = new QGroupBox(QStringLiteral("# of Helices"), this);
    place(helices, 2620, 120, 2100, 3000);
    OptPlates = makeOptions(helices, model_->OptPlates);
    for (int i = 0; i < 6; ++i)
        place(OptPlates[size_t(i)], 150, 300 + i * 370, 700, 300);
    place(OptPlates[6], 100, 2580, 1990, 300);

    auto* configuration = new QGroupBox(QStringLiteral("Configuration"), this);
    place(configuration, 4820, 120, 3300, 3000);
    OptConfig = makeOptions(configuration, model_->OptConfig);
    for (int i = 0; i < 8; ++i)
        place(OptConfig[size_t(i)], i < kConfigRows ? 120 : 1680, 300 + (i % kConfigRows) * 370, kConfigColumnWidth, 300);
    // The user helix rows share the frame with the configurations.
    auto* lblWidth = label(configuration, QStringLiteral("Diameter"));
    place(lblWidth, 1000, 250, 800, 300);
    auto* lblDistance = label(configuration, QStringLiteral("Distance from Tip (inches)"), true);
    place(lblDistance, 1850, 250, 1500, 450);
    userRowWidgets_ = {lblWidth, lblDistance};
    for (int i = 0; i < 6; ++i) {
        auto* no = label(configuration, QStringLiteral("Helix No %1 :").arg(i + 1));
        place(no, 120, 720 + i * 320, 850, 300);
        TxtPlateWidth[size_t(i)] = new QLineEdit(configuration);
        place(TxtPlateWidth[size_t(i)], 1000, 700 + i * 320, 750, 300);
        TxtPlateFromEnd[size_t(i)] = new QLineEdit(configuration);
        TxtPlateFromEnd[size_t(i)]->setEnabled(false); // computed, never typed
        place(TxtPlateFromEnd[size_t(i)], 1850, 700 + i * 320, 750, 300);
        userRowWidgets_.insert(userRowWidgets_.end(), {no, TxtPlateWidth[size_t(i)], TxtPlateFromEnd[size_t(i)]});
        data::connectGuarded(TxtPlateWidth[size_t(i)], &QLineEdit::textEdited, this, guard,
                             [this, i](const QString& t) { model_->TxtPlateWidth_Change(i, t); });
        data::connectGuarded(TxtPlateWidth[size_t(i)], &QLineEdit::editingFinished, this, guard,
                             [this, i] {
                                 if (const std::optional<QString> refused = model_->TxtPlateWidth_Validate(i)) {
                                     // The box shows its last good text, even while it keeps the focus.
                                     TxtPlateWidth[size_t(i)]->setText(model_->TxtPlateWidth[size_t(i)]);
                                     showMessage(*refused);
                                 }
                             });
    }
    Lblavailable = label(configuration, model_->Lblavailable, true);
    // Two lines inside the frame (3300 wide, 3000 high), below the last helix row.
    place(Lblavailable, 120, 2600, 3100, 390);
    userRowWidgets_.push_back(Lblavailable);

    auto* thickness = new QGroupBox(QStringLiteral("Helix Thickness"), this);
    place(thickness, 120, 3250, 1800, 1000);
    OptThickness = makeOptions(thickness, model_->OptThickness);
    place(OptThickness[0], 150, 400, 750, 300);
    place(OptThickness[1], 950, 400, 800, 300);
    auto* grade = new QGroupBox(QStringLiteral("Helix Grade"), this);
    place(grade, 2000, 3250, 1800, 1000);
    OptGrade = makeOptions(grade, model_->OptGrade);
    place(OptGrade[0], 150, 400, 750, 300);
    place(OptGrade[1], 950, 400, 800, 300);
    Lblmsg1 = label(this, model_->Lblmsg1, true);
    QFont small = Lblmsg1->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    Lblmsg1->setFont(small);
    place(Lblmsg1, 120, 4350, 8000, 1250);

    // The right-hand column: Save and Help beside the calculation frame, then the friction choices.
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    QFont bold = cmdSave->font();
    bold.setBold(true);
    bold.setPointSize(12);
    cmdSave->setFont(bold);
    data::connectGuarded(cmdSave, &QPushButton::clicked, this, ownGuard(), [this] { cmdSave_Click(); });
    CmdHelp = new QPushButton(QStringLiteral("Help"), this);
    CmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    data::connectGuarded(CmdHelp, &QPushButton::clicked, this, ownGuard(), [this] { CmdHelp_Click(); });
    place(cmdSave, 8400, 120, 1300, 500);
    place(CmdHelp, 9850, 120, 1300, 500);

    frmCalculate = new QGroupBox(QStringLiteral("Calculate:"), this);
    place(frmCalculate, 8400, 720, 2850, 1350);
    OptCalculate = makeOptions(frmCalculate, model_->OptCalculate);
    for (int i = 0; i < 3; ++i)
        place(OptCalculate[size_t(i)], 150, 300 + i * 330, 2500, 300);

    auto* lblgrouted = label(this, QStringLiteral("Frictional Capacity"));
    QFont boldSmall = lblgrouted->font();
    boldSmall.setBold(true);
    lblgrouted->setFont(boldSmall);
    place(lblgrouted, 8400, 2200, 2850, 300);
    OptGrouted = makeOptions(this, model_->OptGrouted);
    place(OptGrouted[0], 8400, 2500, 1300, 300);
    place(OptGrouted[1], 9800, 2500, 1300, 300);
    auto* method = new QGroupBox(QStringLiteral("Method:"), this);
    place(method, 8400, 2850, 2850, 1400);
    OptMethod = makeOptions(method, model_->OptMethod);
    place(OptMethod[0], 150, 300, 2500, 300);
    for (int i = 1; i < 4; ++i)
        place(OptMethod[size_t(i)], 150, 300 + (i - 1) * 330, 2500, 300);
    LblMethod = label(this, text::bondNote(), true);
    place(LblMethod, 8400, 4300, 2850, 500);

    // Shaft sections: grout disc rows, and the steel rows over them.
    auto* lbldiameter = label(this, model_->lbldiameter);
    lbldiameter->setObjectName(QStringLiteral("lbldiameter"));
    place(lbldiameter, 2400, 5650, 4600, 300);
    auto* lbldistance = label(this, model_->lbldistance);
    lbldistance->setObjectName(QStringLiteral("lbldistance"));
    place(lbldistance, 7100, 5650, 2600, 300);
    auto* LblLoadZone = label(this, model_->LblLoadZone);
    LblLoadZone->setObjectName(QStringLiteral("LblLoadZone"));
    place(LblLoadZone, 120, 8700, 4000, 300);
    TxtLoadZone = new QLineEdit(this);
    place(TxtLoadZone, 4200, 8650, 1100, 330);
    data::connectGuarded(TxtLoadZone, &QLineEdit::editingFinished, this, guard,
            [this] { commitBox(ConfigureModel::Box::LoadZone, 0, TxtLoadZone); });
    frictionWidgets_ = {lblgrouted, OptGrouted[0], OptGrouted[1], method, lbldiameter, lbldistance, LblLoadZone,
                        TxtLoadZone};

    const QString discLabels[] = {QStringLiteral("Disc No 1:"), QStringLiteral("Transitional Disc No 2 :"),
                                  QStringLiteral("Transitional Disc No 3:"), QStringLiteral("Transitional Disc No 4:")};
    const QString steelLabels[] = {QStringLiteral("Starting Steel diameter"), QStringLiteral("Steel diameter #2"),
                                   QStringLiteral("Steel diameter #3"), QStringLiteral("Steel diameter #4")};
    for (int d = 0; d < 4; ++d) {
        auto* disc = new QWidget(this);
        disc->setObjectName(QStringLiteral("FrmDisc%1").arg(d + 1));
        place(disc, 120, 5950 + d * 430, 9200, 420);
        place(label(disc, discLabels[d]), 0, 60, 2250, 300);
        OptDiameterDisc[size_t(d)] = makeOptions(disc, model_->OptDiameterDisc[size_t(d)]);
        for (int j = 0; j < 5; ++j)
            place(OptDiameterDisc[size_t(d)][size_t(j)], 2280 + j * 950, 60, 900, 300);
        TxtDiscFromEnd[size_t(d)] = new QLineEdit(disc);
        place(TxtDiscFromEnd[size_t(d)], 6980, 30, 1100, 330);
        data::connectGuarded(TxtDiscFromEnd[size_t(d)], &QLineEdit::editingFinished, this, guard,
                [this, d] { commitBox(ConfigureModel::Box::DiscFromEnd, d, TxtDiscFromEnd[size_t(d)]); });
        groutWidgets_.push_back(disc);

        auto* steel = new QWidget(this);
        steel->setObjectName(d == 0 ? QStringLiteral("Frmsteel1") : QStringLiteral("FrmSteel%1").arg(d + 1));
        place(steel, 120, 5950 + d * 430, 9200, 420);
        place(label(steel, steelLabels[d]), 0, 60, 2250, 300);
        TxtSteelDia1[size_t(d)] = new QLineEdit(steel);
        place(TxtSteelDia1[size_t(d)], 2280, 30, 1100, 330);
        data::connectGuarded(TxtSteelDia1[size_t(d)], &QLineEdit::editingFinished, this, guard,
                [this, d] { commitBox(ConfigureModel::Box::SteelDia, d, TxtSteelDia1[size_t(d)]); });
        TxtSteelEnd1[size_t(d)] = new QLineEdit(steel);
        place(TxtSteelEnd1[size_t(d)], 6980, 30, 1100, 330);
        data::connectGuarded(TxtSteelEnd1[size_t(d)], &QLineEdit::editingFinished, this, guard,
                [this, d] { commitBox(ConfigureModel::Box::SteelEnd, d, TxtSteelEnd1[size_t(d)]); });
        steelWidgets_.push_back(steel);
    }
    LblMessage2 = label(this, QString(), true);
    place(LblMessage2, 120, 7750, 11000, 850);
    groutWidgets_.push_back(LblMessage2);
    LblSteel = label(this, text::pipeNote());
    place(LblSteel, 120, 7750, 11000, 300);
    steelWidgets_.push_back(LblSteel);

    auto* legend = label(this, text::legend(), true);
    legend->setObjectName(QStringLiteral("legend"));
    setTextColour(legend, QColor(255, 0, 0));
    place(legend, 120, 9250, 8000, 600);
}

void FrmConfigure::showOptions(const std::vector<QRadioButton*>& buttons, const OptionGroup& group)
{
    showOptionButtons(buttons, group);
}

void FrmConfigure::showModel()
{
    ConfigureModel& m = *model_;
    setWindowTitle(m.Caption);
    showOptions(OptFamily, m.OptFamily);
    showOptions(OptPlates, m.OptPlates);
    showOptions(OptConfig, m.OptConfig);
    // A configuration with no option beside it takes the frame's width: the captions of four to six
    // helices are longer than a column.
    for (int i = 0; i < kConfigRows; ++i) {
        const bool besideIt = i + kConfigRows < m.OptConfig.size() && m.OptConfig[i + kConfigRows].visible;
        placement_.setWidth(OptConfig[size_t(i)], besideIt ? kConfigColumnWidth : kConfigRowWidth);
    }
    showOptions(OptThickness, m.OptThickness);
    showOptions(OptGrade, m.OptGrade);
    showOptions(OptGrouted, m.OptGrouted);
    showOptions(OptMethod, m.OptMethod);
    showOptions(OptCalculate, m.OptCalculate);
    for (int d = 0; d < 4; ++d)
        showOptions(OptDiameterDisc[size_t(d)], m.OptDiameterDisc[size_t(d)]);
    for (QWidget* w : frictionWidgets_)
        w->setVisible(m.frictionShown);
    for (QWidget* w : groutWidgets_)
        w->setVisible(m.groutShown);
    for (QWidget* w : steelWidgets_)
        w->setVisible(m.steelShown);
    for (QWidget* w : userRowWidgets_)
        w->setVisible(m.userRowsVisible);
    LblMethod->setVisible(m.LblMethodVisible);
    frmCalculate->setVisible(m.frmCalculateVisible);
    cmdSave->setEnabled(m.cmdSaveEnabled);
    Lblmsg1->setText(m.Lblmsg1);
    LblMessage2->setText(m.LblMessage2);
    Lblavailable->setText(m.Lblavailable);
    auto setBox = [](QLineEdit* e, const QString& t) {
        if (e->text() != t && !e->hasFocus())
            e->setText(t);
    };
    for (size_t i = 0; i < 6; ++i) {
        setBox(TxtPlateWidth[i], m.TxtPlateWidth[i]);
        setBox(TxtPlateFromEnd[i], m.TxtPlateFromEnd[i]);
    }
    for (size_t i = 0; i < 4; ++i) {
        setBox(TxtDiscFromEnd[i], m.TxtDiscFromEnd[i]);
        setBox(TxtSteelDia1[i], m.TxtSteelDia1[i]);
        setBox(TxtSteelEnd1[i], m.TxtSteelEnd1[i]);
    }
    setBox(TxtLoadZone, m.TxtLoadZone);
}

void FrmConfigure::handle(const std::function<void()>& work)
{
    // A box left as the dialog closes by code has been committed or told already.
    if (!job_ || closing_)
        return;
    bool done = false;
    {
        OwnDialog own(ownDialogs_); // an error shown by the guard is the dialog's own message
        done = job_->guarded(work);
    }
    if (!done) {
        // The guard has taken the failed choice back and read the job again: the dialog would show
        // what the anchor no longer stores, so it closes; opened again it shows the anchor as stored.
        closing_ = true;
        close();
        return;
    }
    ++edits_;
    showModel();
}

void FrmConfigure::showMessage(const QString& text)
{
    platform::MessageService* messages = platform::services().messages;
    if (!messages)
        return;
    OwnDialog own(ownDialogs_);
    ++messagesShown_;
    messages->show(text, platform::Buttons::Ok, platform::Icon::None, QStringLiteral(" "));
}

void FrmConfigure::commitBox(ConfigureModel::Box box, int index, QLineEdit* edit)
{
    const std::optional<QString> refused = model_->setBoxText(box, index, edit->text());
    if (refused) {
        showModel(); // the box shows its last good value
        showMessage(*refused);
        edit->setFocus();
        edit->selectAll();
    }
}

bool FrmConfigure::Form_Activate(bool mainWindowVisible)
{
    bool opened = false;
    if (job_) {
        takeBackground(this, job_);
        OwnDialog own(ownDialogs_);
        job_->guarded([&] { opened = model_->open(mainWindowVisible); });
    }
    if (!opened) {
        closing_ = true;
        close();
        return false;
    }
    if (model_->Width < 11400) {
        // Narrow (tieback): Save and Help move under the helix area, the calculation frame is gone.
        place(cmdSave, 120, 9300, 1300, 500);
        place(CmdHelp, 1550, 9300, 1300, 500);
        place(findChild<QLabel*>(QStringLiteral("legend")), 3000, 9150, 5100, 800);
    }
    resize(int(model_->Width / kTwipsPerPixel), int(model_->Height / kTwipsPerPixel));
    for (QWidget* w : findChildren<QLabel*>()) {
        auto* l = static_cast<QLabel*>(w);
        if (l->objectName() == QLatin1String("lbldiameter"))
            l->setText(model_->lbldiameter);
        else if (l->objectName() == QLatin1String("lbldistance"))
            l->setText(model_->lbldistance);
        else if (l->objectName() == QLatin1String("LblLoadZone"))
            l->setText(model_->LblLoadZone);
    }
    showModel();
    cmdSave->setFocus();
    if (!model_->openingNotice.isEmpty())
        showMessage(model_->openingNotice);
    return true;
}

void FrmConfigure::cmdSave_Click()
{
    if (!job_ || closing_)
        return;
    // The box being typed in counts: it is committed before the checks.
    // A box refused there (or a failed handler, which closes the dialog) has said all Save says.
    if (QLineEdit* typing = qobject_cast<QLineEdit*>(focusWidget())) {
        const int shown = messagesShown_;
        emit typing->editingFinished();
        if (closing_ || messagesShown_ != shown)
            return;
    }
    std::optional<QString> failed;
    bool ok = false;
    {
        OwnDialog own(ownDialogs_);
        ok = job_->guarded([&] { failed = model_->save(); });
    }
    if (!ok)
        return;
    if (failed) {
        showMessage(*failed + QStringLiteral("\n\nCorrect it and save again, or press Esc to leave without saving."));
        failureTold_ = edits_;
        showModel();
        return;
    }
    // The job window shows the anchor as stored, redrawn with its status text.
    jobwindow::frmdocument* job = job_;
    job->guarded([job] {
        job->syncBoundControls();
        job->drawanchors(true);
        job->setcaption();
    });
    closing_ = true;
    close();
}

void FrmConfigure::CmdHelp_Click()
{
    platform::Services& s = platform::services();
    const QString file = mainwindow::programHelpFile();
    OwnDialog own(ownDialogs_);
    if (!s.help) {
        showMessage(QStringLiteral("Unable to display Help. There is no Help associated with this project."));
        return;
    }
    s.help->showKey(file, QStringLiteral("Anchors"));
}

void FrmConfigure::Form_Deactivate()
{
    if (closing_ || ownDialogs_ > 0)
        return;
    mainwindow::frmMain* main = mainwindow::frmMain::instance();
    if (!main || !main->isVisible()) {
        closing_ = true;
        close();
        return;
    }
    // A check that fails keeps the dialog open on its message: nothing is committed half-valid. The
    // message is told once; clicks outside without a change in between only bring the dialog back.
    if (!(failureTold_ && *failureTold_ == edits_))
        cmdSave_Click();
    if (!closing_) {
        raise();
        activateWindow();
    }
}

bool FrmConfigure::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate && isVisible()) {
        const bool result = QWidget::event(e);
        // The help the dialog opened is its own window: reading it is no loss of focus.
        if (qobject_cast<platform::HelpWindow*>(QApplication::activeWindow()))
            return result;
        Form_Deactivate();
        return result;
    }
    return QWidget::event(e);
}

bool FrmConfigure::changed()
{
    // A box typed in but not yet left counts as well.
    for (const QLineEdit* box : findChildren<QLineEdit*>())
        if (box->isModified())
            return true;
    return model_->changedSinceOpening();
}

bool FrmConfigure::mayLeave()
{
    if (!changed())
        return true;
    platform::MessageService* messages = platform::services().messages;
    if (!messages)
        return false;
    OwnDialog own(ownDialogs_);
    const platform::Answer answer = messages->show(QStringLiteral("Discard the changes made in this dialog?"),
                                                   platform::Buttons::YesNo, platform::Icon::Question, QStringLiteral(" "));
    return answer == platform::Answer::Yes;
}

bool FrmConfigure::leaveWithoutSaving()
{
    if (closing_)
        return true;
    if (!mayLeave()) {
        raise();
        activateWindow();
        return false;
    }
    // Nothing was written: the anchor stays as stored.
    closing_ = true;
    close();
    return true;
}

void FrmConfigure::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        leaveWithoutSaving();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FrmConfigure::closeEvent(QCloseEvent* e)
{
    // The close button and Alt+F4 leave as Esc does; closing by code and at shutdown proceeds.
    if (!closing_ && mainwindow::frmMain::instance() && mainwindow::frmMain::instance()->isVisible() && !mayLeave()) {
        e->ignore();
        raise();
        activateWindow();
        return;
    }
    closing_ = true;
    QWidget::closeEvent(e);
}

FrmConfigure* openConfigure()
{
    return theDialog;
}

FrmConfigure* showConfigure()
{
    jobwindow::frmdocument* job = mainwindow::activeDocument();
    if (!job)
        return nullptr;
    // Every opening starts from a freshly loaded dialog.
    if (theDialog) {
        theDialog->closing_ = true;
        theDialog->close();
        delete theDialog.data();
    }
    mainwindow::frmMain* main = mainwindow::frmMain::instance();
    theDialog = new FrmConfigure(job, main);
    if (!theDialog->Form_Activate(main && main->isVisible()))
        return nullptr;
    showInFront(theDialog);
    return theDialog;
}

} // namespace dorvik::configure
