/*
 * Runs the soil-nail dialog, whose five text boxes and three option groups mirror a SoilNailModel
 * built on the job. A change in a box or option goes through handle, which works under the job
 * window's guard and then shows the model again, so the model decides what the controls display.
 * Form_Activate must follow construction, since it opens the model and loads the controls. Every
 * way out ends in closeEvent, which redraws the job window. ownDialogs_ counts work that may open
 * the dialog's own windows, so that losing the focus to them does not close it.
 */
#include "configure/frmsoilnail.h"

#include "configure/windowsupport.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowfactory.h"
#include "mainwindow/shared.h"
#include "platform/qt/helpviewer.h"
#include "platform/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace dorvik::configure {

// The job must not be null here, since its data goes straight into the model. The window flags
// leave a title bar without a close button.
FrmSoilNail::FrmSoilNail(jobwindow::frmdocument* job, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), job_(job)
{
    setObjectName(QStringLiteral("FrmSoilNail"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kestrane Options"));
    model_ = std::make_unique<SoilNailModel>(job->job);
    resize(twipsToPixels(5600), twipsToPixels(5400));

    const QString labels[] = {QStringLiteral("Wall Height:"), QStringLiteral("Kestrane Vertical Spacing:"),
                              QStringLiteral("Depth to Top Row:"), QStringLiteral("Anchor Length:"),
                              QStringLiteral("Install Angle:")};
    const QString names[] = {QStringLiteral("TxtWallHeight"), QStringLiteral("TxtSpacing"),
                             QStringLiteral("TxtDistance"), QStringLiteral("TxtLength"),
                             QStringLiteral("TxtInstallAngle")};
    // Every handler runs under the dialog's guard (the job window's, then the model shown).
    const data::WindowGuard run = [this](const std::function<void()>& work) { handle(work); };
    // Rows are 420 twips apart: the last box, b = 4, starts at 120 + 4 * 420 = 1800 and ends at
    // 2130, just above the group box at 2300. The index b also selects the model's box, so labels,
    // names and SoilNailModel::Box must keep the same order.
    for (int b = 0; b < 5; ++b) {
        place(new QLabel(labels[b], this), 120, 150 + b * 420, 2700, 300);
        QLineEdit* box = new QLineEdit(this);
        box->setObjectName(names[b]);
        place(box, 2900, 120 + b * 420, 1200, 330);
        box->installEventFilter(this);
        data::connectGuarded(box, &QLineEdit::editingFinished, this, run, [this, b, box] {
            // setBox returns a text only when it refuses the input; that text is the message to
            // show.
            if (const std::optional<QString> refused = model_->setBox(SoilNailModel::Box(b), box->text())) {
                // The box shows its last good text, even while it keeps the focus.
                box->setText(model_->boxes[size_t(b)]);
                // handle has already raised the count around this handler. Being a counter and not
                // a flag, it stays above zero when this inner step ends.
                ++ownDialogs_;
                if (platform::MessageService* messages = platform::services().messages)
                    messages->show(*refused, platform::Buttons::Ok, platform::Icon::None, QString());
                --ownDialogs_;
                return;
            }
            // Only the length has this further step, and it runs only after setBox accepted the
            // text.
            if (b == SoilNailModel::Length)
                model_->TxtLength_Validate();
        });
        boxes[size_t(b)] = box;
    }
    LblMetric = new QLabel(QStringLiteral("Metric"), this);
    setTextColour(LblMetric, QColor(255, 0, 0));
    place(LblMetric, 4300, 150, 1100, 300);

    auto* series = new QGroupBox(QStringLiteral("Product Series"), this);
    place(series, 120, 2300, 2500, 1650);
    OptFamily = makeOptionButtons(series, model_->OptFamily, run);
    // Model indices in display order: row 0 shows OptFamily[7] at top 300 and row 3 shows
    // OptFamily[2] at 1290. Index 8 is used, so the group needs at least nine entries.
    const int order[] = {7, 8, 0, 2};
    for (int r = 0; r < 4; ++r)
        place(OptFamily[size_t(order[r])], 150, 300 + r * 330, 2200, 300);
    place(new QLabel(QStringLiteral("Helix Diameter:"), this), 2800, 2300, 2600, 300);
    OptPlateDiameter = makeOptionButtons(this, model_->OptPlateDiameter, run);
    place(OptPlateDiameter[0], 2800, 2600, 1250, 300);
    place(OptPlateDiameter[1], 4100, 2600, 1250, 300);
    place(new QLabel(QStringLiteral("Helix Spacing:"), this), 2800, 3000, 2600, 300);
    OptPlateSpacing = makeOptionButtons(this, model_->OptPlateSpacing, run);
    place(OptPlateSpacing[0], 2800, 3300, 1250, 300);
    place(OptPlateSpacing[1], 4100, 3300, 1250, 300);
    auto* note = new QLabel(QStringLiteral("The capacity calculated will be the \"Ultimate Tension Capacity\"."), this);
    note->setWordWrap(true);
    place(note, 120, 4100, 5300, 500);

    cmdSave = new QPushButton(QStringLiteral("&Ok"), this);
    place(cmdSave, 2800, 4700, 1250, 450);
    // Save and Help guard their own parts.
    const data::WindowGuard parts = data::partsGuarded([this] { return job_ ? job_->guardScope() : data::GuardScope{}; });
    data::connectGuarded(cmdSave, &QPushButton::clicked, this, parts, [this] { cmdSave_Click(); });
    CmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    place(CmdHelp, 4150, 4700, 1250, 450);
    data::connectGuarded(CmdHelp, &QPushButton::clicked, this, parts, [this] { CmdHelp_Click(); });
    data::connectGuarded(job, &jobwindow::frmdocument::closingDown, this, data::partsGuarded({}), [this] { close(); });
}

FrmSoilNail::~FrmSoilNail() = default;

void FrmSoilNail::place(QWidget* control, double left, double top, double width, double height)
{
    placement_.place(control, left, top, width, height);
}

// The count is raised because the work may show a message box, which deactivates the dialog.
// Showing the model afterwards also puts back any control whose change the model did not take.
// Without a job window neither step runs.
void FrmSoilNail::handle(const std::function<void()>& work)
{
    if (!job_)
        return;
    ++ownDialogs_;
    job_->guarded(work);
    --ownDialogs_;
    showModel();
}

void FrmSoilNail::showModel()
{
    showOptionButtons(OptFamily, model_->OptFamily);
    showOptionButtons(OptPlateDiameter, model_->OptPlateDiameter);
    showOptionButtons(OptPlateSpacing, model_->OptPlateSpacing);
    // Only differing texts are set, because setText moves the cursor to the end and drops the
    // selection even when the text is the same.
    for (size_t b = 0; b < 5; ++b)
        if (boxes[b]->text() != model_->boxes[b])
            boxes[b]->setText(model_->boxes[b]);
    LblMetric->setVisible(model_->LblMetricVisible);
}

void FrmSoilNail::Form_Activate()
{
    if (!job_)
        return;
    takeBackground(this, job_);
    handle([this] { model_->open(); });
    // Selecting comes after handle has filled the boxes; filling them later would lose the
    // selection.
    boxes[0]->setFocus();
    boxes[0]->selectAll();
}

void FrmSoilNail::cmdSave_Click()
{
    if (!job_)
        return;
    // While a box still holds the focus, its typed text may not have reached the model. Emitting
    // the signal by hand runs the box's handler first, so the save works on what is on screen.
    if (QLineEdit* typing = qobject_cast<QLineEdit*>(focusWidget()))
        emit typing->editingFinished();
    // Starts false, so the dialog closes only when the model's save ran and returned true;
    // otherwise it stays open for correction.
    bool laidOut = false;
    handle([this, &laidOut] { laidOut = model_->cmdSave_Click(); });
    if (laidOut)
        close();
}

void FrmSoilNail::CmdHelp_Click()
{
    platform::Services& s = platform::services();
    if (!s.help)
        return;
    ++ownDialogs_;
    s.help->showKey(mainwindow::programHelpFile(), QStringLiteral("Soil Nails"));
    --ownDialogs_;
}

bool FrmSoilNail::event(QEvent* e)
{
    const bool result = QWidget::event(e);
    // Help stays open after showKey returns and the count is back to zero, so an active help
    // window is tested for separately.
    if (e->type() == QEvent::WindowDeactivate && isVisible() && ownDialogs_ == 0 &&
        !qobject_cast<platform::HelpWindow*>(QApplication::activeWindow()))
        close();
    return result;
}

bool FrmSoilNail::eventFilter(QObject* watched, QEvent* e)
{
    // Enter moves on to the next of the five boxes, from the last back to the first.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true keeps Enter from the line edit; the box left behind commits its text
            // by losing the focus.
            for (size_t b = 0; b < 5; ++b)
                if (watched == boxes[b]) {
                    boxes[b < 4 ? b + 1 : 0]->setFocus();
                    boxes[b < 4 ? b + 1 : 0]->selectAll();
                    return true;
                }
        }
    }
    return QWidget::eventFilter(watched, e);
}

void FrmSoilNail::closeEvent(QCloseEvent* e)
{
    // Runs however the dialog is closed, by Ok or by loss of focus. The flag is set before the
    // drawing, so a second close event does not draw again.
    if (!closed_ && job_) {
        closed_ = true;
        // The job window shows the wall; a failure here ends the closing quietly.
        jobwindow::frmdocument* job = job_;
        try {
            job->syncBoundControls();
            job->drawanchors(false);
            job->CmdTA_GotFocus(1);
        } catch (const std::exception&) {
        }
    }
    QWidget::closeEvent(e);
}

FrmSoilNail* showSoilNail()
{
    jobwindow::frmdocument* job = mainwindow::activeDocument();
    if (!job)
        return nullptr;
    auto* dialog = new FrmSoilNail(job, mainwindow::frmMain::instance());
    // The focus set here, before the window is shown, takes effect once it becomes active.
    dialog->Form_Activate();
    showInFront(dialog);
    return dialog;
}

} // namespace dorvik::configure
