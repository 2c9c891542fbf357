#include "inputdialogs/projectinformation.h"

#include "data/eventguard.h"
#include "engine/soilrange.h"
#include "graphic/redraworder.h"
#include "inputdialogs/closesonleaving.h"
#include "inputdialogs/yesno.h"
#include "jobwindow/boundcontrols.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/shared.h"
#include "mainwindow/viewrules.h"
#include "platform/qt/twipsplacement.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace dorvik::inputdialogs {

namespace {

constexpr double kTwipsPerFoot = 78;   // the width shown is read at 78 twips per foot
constexpr double kMetresPerFoot = 0.3048;
constexpr double kMinWidth = 5000;     // twips
constexpr double kMaxWidth = 9400;
constexpr float kMetricFactor = 256;   // twips per metre: 80 x 3.2
constexpr float kEnglishFactor = 80;   // twips per foot, the job window's starting scale

// A field of the current row as the text a bound box shows (Null shows nothing).
QString fieldText(data::DataControl& control, const QString& field)
{
    data::Recordset& rs = control.recordset();
    if (!rs.hasCurrent() || !rs.hasField(field))
        return QString();
    return rs.field(field).toText();
}

} // namespace

// --- the voice note ------------------------------------------------------------------------------------

VoiceNoteControl::VoiceNoteControl(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    play_ = new QPushButton(QStringLiteral("Play"), this);
    record_ = new QPushButton(QStringLiteral("Record"), this);
    stop_ = new QPushButton(QStringLiteral("Stop"), this);
    for (QPushButton* b : {play_, record_, stop_}) {
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    data::connectGuarded(play_, &QPushButton::clicked, this, data::partsGuarded({}), [this] { command(QStringLiteral("Play")); });
    data::connectGuarded(record_, &QPushButton::clicked, this, data::partsGuarded({}), [this] { command(QStringLiteral("Record")); });
    data::connectGuarded(stop_, &QPushButton::clicked, this, data::partsGuarded({}), [this] { command(QStringLiteral("Stop")); });
}

void VoiceNoteControl::command(const QString& name)
{
    platform::SoundService* sound = platform::services().sound;
    const QString c = name.toLower();
    if (c == QLatin1String("open")) {
        open_ = true;
        return;
    }
    if (!open_ || !sound || FileName.isEmpty())
        return;
    if (c == QLatin1String("play"))
        sound->play(FileName);
    else if (c == QLatin1String("record"))
        sound->record(FileName);
    else if (c == QLatin1String("stop"))
        sound->stop(FileName);
    else if (c == QLatin1String("close")) {
        sound->close(FileName);
        open_ = false;
    }
}

// --- the dialog ----------------------------------------------------------------------------------------

frmproperties::frmproperties(jobwindow::frmdocument* job, const QString& jobdatabasename, QWidget* parent)
    : QDialog(parent), job_(job), jobdatabasename_(jobdatabasename)
{
    setObjectName(QStringLiteral("frmproperties"));
    setWindowTitle(QStringLiteral("Project Information"));
    // A window of its own, without minimise and maximise buttons, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(7500), twipsToPixels(6945));
    // The dialog's controls are placed in twips for its small system font.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    move(twipsToPixels(1065), twipsToPixels(1350));
    buildControls();
    new ClosesOnLeaving(this);

    // 1. The settings row through the job window's settings database, then the job row.
    Settings.setDatabaseName(job ? job->Settings.databaseName() : QString());
    Settings.refresh();
    Jobinfo.setReadOnly(job && job->JobInfo.readOnly());
    Jobinfo.setDatabaseName(jobdatabasename_);
    Jobinfo.refresh();
    showRows();
    // 2. The units option of the stored units; the opening keeps the extents as stored.
    selectUnits(mainwindow::isMetricJob(Jobinfo.recordset().hasCurrent()
                                            ? Jobinfo.recordset().field(QStringLiteral("units"))
                                            : Value::null()),
                false);
    // 3. The voice note beside the job file.
    MMNote->FileName = mainwindow::voiceNotePath(jobdatabasename_);
    MMNote->command(QStringLiteral("Open"));
}

frmproperties::~frmproperties() = default;

QLineEdit* frmproperties::addBox(const QString& name, const QString& field, const QString& caption, int left,
                                 int top, int width, int tabIndex)
{
    if (!caption.isEmpty()) {
        // The caption ends just before its box, as wide as its text.
        auto* label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int labelWidth = label->fontMetrics().horizontalAdvance(caption) + 4;
        label->setGeometry(std::max(0, twipsToPixels(left - 30) - labelWidth), twipsToPixels(top), labelWidth, twipsToPixels(315));
        label->setProperty("TabIndex", int(controlOrder_.size()) == 0 ? 0 : 14 + int(controlOrder_.size()));
        controlOrder_.push_back(label);
    }
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setProperty("TabIndex", tabIndex);
    placement_.place(box, left, top, width, 315);
    box->installEventFilter(this);
    boxes_.push_back({box, field});
    controlOrder_.push_back(box);
    return box;
}

void frmproperties::buildControls()
{
    TxtJobname = addBox(QStringLiteral("TxtJobname"), QStringLiteral("jobname"), QStringLiteral("Job Name:"), 1080, 120, 2640, 1);
    txtjob = addBox(QStringLiteral("txtjob"), QStringLiteral("jobnumber"), QStringLiteral("Job #:"), 4680, 120, 1500, 2);
    txtboringno = addBox(QStringLiteral("txtboringno"), QStringLiteral("boringno"), QStringLiteral("Boring #:"), 1080, 600, 2640, 3);
    txtstartdate = addBox(QStringLiteral("txtstartdate"), QStringLiteral("StartDate"), QStringLiteral("Start Date:"), 4680, 960, 1500, 13);
    txtcontact = addBox(QStringLiteral("txtcontact"), QStringLiteral("Contact"), QStringLiteral("Contact:"), 1080, 1080, 2520, 4);
    txtemail = addBox(QStringLiteral("txtemail"), QStringLiteral("Email"), QStringLiteral("Email:"), 1080, 1560, 2640, 5);
    txtstreet1 = addBox(QStringLiteral("txtstreet1"), QStringLiteral("Street1"), QStringLiteral("Street 1:"), 1080, 2040, 2760, 6);
    txtstreet2 = addBox(QStringLiteral("txtstreet2"), QStringLiteral("Street2"), QStringLiteral("Street 2:"), 1080, 2520, 2760, 7);
    txtcity = addBox(QStringLiteral("txtcity"), QStringLiteral("City"), QStringLiteral("City:"), 1080, 3000, 1800, 8);
    txtstate = addBox(QStringLiteral("txtstate"), QStringLiteral("State"), QStringLiteral("State / Province:"), 4440, 3000, 1800, 9);
    txtzip = addBox(QStringLiteral("txtzip"), QStringLiteral("Zip"), QStringLiteral("Zip:"), 1080, 3480, 1800, 10);
    txtCountry = addBox(QStringLiteral("txtCountry"), QStringLiteral("Country"), QStringLiteral("Country:"), 4440, 3480, 1800, 35);

    auto* voiceLabel = new QLabel(QStringLiteral("Voice Comments"), this);
    placement_.place(voiceLabel, 3960, 1860, 2400, 255);
    MMNote = new VoiceNoteControl(this);
    MMNote->setObjectName(QStringLiteral("MMNote"));
    placement_.place(MMNote, 3960, 2160, 3240, 435);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    placement_.place(rule, 0, 4080, 7500, 30);

    auto* unitsLabel = new QLabel(QStringLiteral("Input Units:"), this);
    const int unitsWidth = unitsLabel->fontMetrics().horizontalAdvance(unitsLabel->text()) + 4;
    unitsLabel->setGeometry(std::max(0, twipsToPixels(930) - unitsWidth), twipsToPixels(4320), unitsWidth, twipsToPixels(315));
    Option1 = new QRadioButton(QStringLiteral("Metric"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    placement_.place(Option1, 960, 4320, 1695, 315);
    Option2 = new QRadioButton(QStringLiteral("US units"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    placement_.place(Option2, 960, 4680, 1695, 315);
    // The handlers guard their own writes; anything else is caught under the same policy.
    const data::WindowGuard guard = partsGuard();
    // Only an option that becomes selected reacts, as the old option buttons did.
    data::connectGuarded(Option1, &QRadioButton::toggled, this, guard, [this](bool on) {
        if (on)
            unitsClicked(true);
    });
    data::connectGuarded(Option2, &QRadioButton::toggled, this, guard, [this](bool on) {
        if (on)
            unitsClicked(false);
    });

    Check1 = new QCheckBox(QStringLiteral("Sound effects"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    placement_.place(Check1, 3000, 4920, 1800, 315);

    TxtDepthShown = addBox(QStringLiteral("TxtDepthShown"), QStringLiteral("depthshown"), QStringLiteral("Depth shown"), 1440, 5280, 1095, 11);
    txthorizontalshown = addBox(QStringLiteral("txthorizontalshown"), QStringLiteral("horizontalshown"), QStringLiteral("Horizontal shown"), 1440, 5640, 1095, 12);
    limitTextLength();

    cmdsave = new QPushButton(QStringLiteral("Save"), this);
    cmdsave->setObjectName(QStringLiteral("cmdsave"));
    QFont bold = font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    cmdsave->setFont(bold);
    placement_.place(cmdsave, 6120, 4440, 1095, 495);
    data::connectGuarded(cmdsave, &QPushButton::clicked, this, guard, [this] { close(); });

    CmdHelp = new QPushButton(QStringLiteral("Help"), this);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    CmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    placement_.place(CmdHelp, 6360, 120, 855, 735);
    data::connectGuarded(CmdHelp, &QPushButton::clicked, this, guard, [this] { CmdHelp_Click(); });

    // The other controls after the text boxes in the dialog's order, with the tab indices 14 and on.
    int next = 14 + int(controlOrder_.size());
    for (QWidget* w : std::initializer_list<QWidget*>{voiceLabel, MMNote, unitsLabel, Option1, Option2, Check1, cmdsave, CmdHelp}) {
        w->setProperty("TabIndex", next++);
        controlOrder_.push_back(w);
    }
    for (QWidget* w : controlOrder_)
        w->installEventFilter(this);
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // Tab follows the tab indices.
    std::vector<QWidget*> byTab(controlOrder_.begin(), controlOrder_.end());
    std::stable_sort(byTab.begin(), byTab.end(), [](QWidget* a, QWidget* b) {
        return a->property("TabIndex").toInt() < b->property("TabIndex").toInt();
    });
    QWidget* previous = nullptr;
    for (QWidget* w : byTab) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

data::WindowGuard frmproperties::partsGuard()
{
    return data::partsGuarded([this] { return job_ ? job_->guardScope() : data::GuardScope{}; });
}

void frmproperties::limitTextLength()
{
    const data::WindowGuard guard = partsGuard();
    const QString limit = QStringLiteral("At most %1 characters").arg(kLongestText);
    for (const BoundBox& b : boxes_) {
        b.box->setMaxLength(kLongestText);
        if (b.box == TxtDepthShown || b.box == txthorizontalshown)
            continue;
        b.box->setToolTip(limit);
        // A paste cut at the limit is said once; typing on at the limit is refused by the box itself.
        data::connectGuarded(b.box, &QLineEdit::textEdited, this, guard, [this](const QString& text) {
            if (text.size() < kLongestText || toldLongestText_)
                return;
            toldLongestText_ = true;
            if (platform::MessageService* messages = platform::services().messages)
                messages->show(QStringLiteral("A text box here takes at most %1 characters; the rest was left out.")
                                   .arg(kLongestText),
                               platform::Buttons::Ok, platform::Icon::None, QString());
        });
    }
}

void frmproperties::showRows()
{
    cutAtOpening_.clear();
    for (const BoundBox& b : boxes_) {
        const QString text = fieldText(Jobinfo, b.field);
        b.box->setText(text);
        // A longer stored text (an older or damaged file) is kept as stored unless the box is edited.
        if (text.size() > b.box->maxLength())
            cutAtOpening_.emplace_back(b.box, b.box->text());
    }
    lastGoodDepth_ = TxtDepthShown->text();
    const data::Recordset& settings = Settings.recordset();
    Check1->setChecked(settings.hasCurrent() && yesNo(settings.field(QStringLiteral("soundeffects"))));
}

void frmproperties::open()
{
    show();
    raise();
    activateWindow();
    Form_Activate();
}

bool frmproperties::metricSelected() const
{
    return Option1->isChecked();
}

void frmproperties::Form_Activate()
{
    // The opening's last step runs once: the dialog closes whenever it loses the activation to the
    // program, so a later activation only comes back from its own message box or help.
    if (activated_)
        return;
    activated_ = true;
    const data::Recordset& rs = Jobinfo.recordset();
    txthorizontalshown->setText(
        shownWidth(rs.hasCurrent() ? rs.field(QStringLiteral("horizontalshown")) : Value::null(), metricSelected()));
    TxtDepthShown->setSelection(0, 100);
    txthorizontalshown->setSelection(0, 100);
    lastGoodWidth_ = txthorizontalshown->text();
    if (job_) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, job_->palette().color(QPalette::Window));
        setPalette(pal);
        setAutoFillBackground(true);
    }
}

void frmproperties::selectUnits(bool metric, bool byUser)
{
    selectingUnits_ = true;
    (metric ? Option1 : Option2)->setChecked(true);
    selectingUnits_ = false;
    if (job_) {
        job_->mainWindow().setMnuViewMetric(metric);
        job_->job.mainWindow.displayMetric = metric;
    }
    if (byUser) {
        TxtDepthShown->setText(metric ? QStringLiteral("30") : QStringLiteral("75"));
        txthorizontalshown->setText(metric ? QStringLiteral("25") : QStringLiteral("80"));
        lastGoodDepth_ = TxtDepthShown->text();
        lastGoodWidth_ = txthorizontalshown->text();
    }
}

QString frmproperties::unitsChangeText(bool toMetric)
{
    return QStringLiteral("The values already entered in this job are not converted: from now on they are read in %1. "
                          "Change the job's units?")
        .arg(toMetric ? QStringLiteral("metres and metric units") : QStringLiteral("feet and US units"));
}

void frmproperties::unitsClicked(bool metric)
{
    if (selectingUnits_)
        return;
    const data::Recordset& rs = Jobinfo.recordset();
    const bool storedMetric = mainwindow::isMetricJob(rs.hasCurrent() ? rs.field(QStringLiteral("units")) : Value::null());
    // A change away from the stored units converts nothing: the user says so before it happens.
    if (metric != storedMetric && !unitsChangeConfirmed_) {
        platform::MessageService* m = platform::services().messages;
        if (m && m->show(unitsChangeText(metric), platform::Buttons::YesNo, platform::Icon::Question,
                         windowTitle()) != platform::Answer::Yes) {
            selectingUnits_ = true;
            (metric ? Option2 : Option1)->setChecked(true);
            selectingUnits_ = false;
            return;
        }
        unitsChangeConfirmed_ = true;
    }
    selectUnits(metric, true);
}

QString frmproperties::clampedDepth(const QString& typed, bool metric)
{
    QString text = typed;
    if (!metric && leadingNumber(text) < 40)
        text = QStringLiteral("40");
    if (leadingNumber(text) < 15)
        text = QStringLiteral("15");
    if (leadingNumber(text) > 250)
        text = QStringLiteral("250");
    return text;
}

namespace {

// The deepest soil layer, in the units of the job.
double deepestShown(bool metric)
{
    return metric ? engine::kDeepestLayerFeet * kMetresPerFoot : engine::kDeepestLayerFeet;
}

// The refusal of a depth or width shown: a text that is not wholly a number, a negative number, or
// one past the deepest soil layer. An emptied box is taken: it reads 0 and is fitted to the limits
// like any small number.
QString extentRefusal(const QString& typed, bool metric, const QString& what)
{
    double x = 0;
    if (typed.trimmed().isEmpty() || (isWhollyNumber(typed, &x) && x >= 0 && x <= deepestShown(metric)))
        return {};
    return QStringLiteral("\"%1\" is not a %2 to show. Please enter a number from 0 to %3 %4.")
        .arg(textForMessage(typed), what, numberToTextTrimmed(deepestShown(metric)),
             metric ? QStringLiteral("m") : QStringLiteral("ft"));
}

} // namespace

// Every number from 0 to the deepest layer is taken and fitted to the depth or width limits without a
// word: the messages name that range, the one really taken.
QString frmproperties::depthRefusal(const QString& typed, bool metric)
{
    return extentRefusal(typed, metric, QStringLiteral("depth"));
}

QString frmproperties::widthRefusal(const QString& typed, bool metric)
{
    return extentRefusal(typed, metric, QStringLiteral("width"));
}

bool frmproperties::refuseExtent(QLineEdit* box, const QString& refusal, QString& lastGood, bool tell)
{
    if (!jobwindow::keepOrPutBack(*box, refusal, lastGood))
        return false;
    if (tell) {
        if (platform::MessageService* messages = platform::services().messages)
            messages->show(refusal, platform::Buttons::Ok, platform::Icon::None, QString());
    }
    return true;
}

void frmproperties::TxtDepthShown_Validate()
{
    refuseExtent(TxtDepthShown, depthRefusal(TxtDepthShown->text(), metricSelected()), lastGoodDepth_);
    TxtDepthShown->setText(clampedDepth(TxtDepthShown->text(), metricSelected()));
    lastGoodDepth_ = TxtDepthShown->text();
}

void frmproperties::txthorizontalshown_Validate(bool tell)
{
    refuseExtent(txthorizontalshown, widthRefusal(txthorizontalshown->text(), metricSelected()), lastGoodWidth_, tell);
}

QString frmproperties::shownWidth(const Value& storedTwips, bool metric)
{
    double feet = storedTwips.leadingNumber() / kTwipsPerFoot;
    if (metric)
        feet *= kMetresPerFoot;
    return numberToTextTrimmed(roundDown(feet, 0.01));
}

double frmproperties::storedWidth(const QString& typed, bool metric)
{
    double twips = leadingNumber(typed) * kTwipsPerFoot;
    if (metric)
        twips /= kMetresPerFoot;
    // The width is kept as its decimal text of 15 digits, as the box would hold it.
    twips = leadingNumber(numberToTextTrimmed(twips, 15));
    if (twips < kMinWidth)
        twips = kMinWidth;
    if (twips > kMaxWidth)
        twips = kMaxWidth;
    return twips;
}

double frmproperties::windowHeight(const QString& depth)
{
    const double h = leadingNumber(depth) * 80 + 1800;
    return h < 10000 ? 10000 : h;
}

void frmproperties::CmdHelp_Click()
{
    if (platform::HelpService* help = platform::services().help)
        help->showKey(mainwindow::programHelpFile(), QStringLiteral("Properties"));
}

void frmproperties::enterKey()
{
    QWidget* focused = focusWidget();
    const int target = focused ? focused->property("TabIndex").toInt() + 1 : 1;
    for (QWidget* w : controlOrder_) {
        if (w->objectName().toUpper().startsWith(QLatin1String("TXT")) && w->property("TabIndex").toInt() == target) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    TxtJobname->setFocus(Qt::TabFocusReason);
}

bool frmproperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Leaving the depth box by Enter checks it like any other way of leaving it.
            const bool fromDepth = watched == TxtDepthShown;
            enterKey();
            if (fromDepth)
                TxtDepthShown_Validate();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    if (watched == TxtDepthShown && event->type() == QEvent::FocusOut)
        TxtDepthShown_Validate();
    if (watched == txthorizontalshown && event->type() == QEvent::FocusOut && !unloaded_)
        txthorizontalshown_Validate();
    return QDialog::eventFilter(watched, event);
}

bool frmproperties::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

void frmproperties::closeEvent(QCloseEvent* event)
{
    if (!unloaded_) {
        unloaded_ = true;
        Form_Unload();
    }
    event->accept();
    // Not QDialog's own closing, which would turn the close into a rejection.
    QWidget::closeEvent(event);
}

void frmproperties::Form_Unload()
{
    // 1. The voice note is let go.
    MMNote->command(QStringLiteral("close"));
    // 2, 3. The extents within their limits.
    const bool metric = metricSelected();
    // One message at most on closing: a refused width after a refused depth is put back unsaid.
    const QString depthBefore = TxtDepthShown->text();
    const bool depthRefused = !depthRefusal(depthBefore, metric).isEmpty();
    TxtDepthShown_Validate();
    txthorizontalshown_Validate(!depthRefused);
    const double width = storedWidth(txthorizontalshown->text(), metric);
    txthorizontalshown->setText(numberToTextTrimmed(width, 15));

    auto write = [&] {
        // 4. The sound preference.
        data::Recordset& settings = Settings.recordset();
        if (settings.hasCurrent())
            settings.setAndUpdate(QStringLiteral("soundeffects"), Value(Check1->isChecked()));
        // 5. The job row with every box; the extents as numbers.
        data::Recordset& rs = Jobinfo.recordset();
        rs.edit();
        for (const BoundBox& b : boxes_) {
            if (!rs.hasField(b.field))
                continue;
            const auto cut = std::find_if(cutAtOpening_.begin(), cutAtOpening_.end(),
                                          [&](const auto& c) { return c.first == b.box; });
            if (cut != cutAtOpening_.end() && cut->second == b.box->text())
                continue;
            if (b.box == TxtDepthShown)
                rs.setField(b.field, Value(leadingNumber(b.box->text())));
            else if (b.box == txthorizontalshown)
                rs.setField(b.field, Value(width));
            else
                rs.setField(b.field, Value(b.box->text()));
        }
        rs.update();
        // 6, 7. The units; a change of the unit system gives the job window the scale of its new units.
        const bool wasMetric = mainwindow::isMetricJob(rs.field(QStringLiteral("units")));
        rs.setAndUpdate(QStringLiteral("units"), metric ? QStringLiteral("Metric") : QStringLiteral("English"));
        if (job_ && metric != wasMetric)
            job_->factor = metric ? kMetricFactor : kEnglishFactor;
    };
    data::GuardScope scope = job_ ? job_->guardScope() : data::GuardScope{};
    if (!data::guardEvent(write, scope) || !job_)
        return;

    // 8. Without the main window on screen the job window is left as it is.
    QWidget* top = job_->sizedWindow()->window();
    if (!top || !top->isVisible())
        return;
    data::guardEvent(
        [&] {
            jobwindow::frmdocument& w = *job_;
            // 9. The job window reads the rows again.
            w.Settings.refresh();
            w.JobInfo.refresh();
            w.refreshBoundControls();
            // 10. The whole picture again.
            graphic::fullRedrawInOrder(w, [&] { w.picture.Cls(); });
            // 11. The height follows the depth shown, unless the window is maximised or minimised.
            QWidget* sized = w.sizedWindow();
            if (!sized->isMaximized() && !sized->isMinimized())
                w.setHeight(windowHeight(TxtDepthShown->text()));
            // 12.
            w.setcaption();
        },
        scope);
}

} // namespace dorvik::inputdialogs
