#include "inputdialogs/frmsoiledit.h"

#include "core/units.h"
#include "data/eventguard.h"
#include "engine/module1.h"
#include "engine/soilcorrelations.h"
#include "engine/soilrange.h"
#include "graphic/jobreading.h"
#include "jobwindow/boundcontrols.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/shared.h"
#include "platform/qt/twipsplacement.h"
#include "platform/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>

namespace dorvik::inputdialogs {

namespace soil = engine::soil;
using jobwindow::frmdocument;

namespace {

bool isOneOf(const QString& type, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (type == QLatin1String(n))
            return true;
    return false;
}

double numberIn(const QLineEdit* box)
{
    return leadingNumber(box->text());
}

} // namespace

QString validatesoillayer(const SoilLayerEntry& layer)
{
    if (layer.depth.isNull() || (layer.depth.isText() && layer.depth.textValue().isEmpty()))
        return QStringLiteral("Please enter the depth");
    if (layer.soiltype.isNull() || layer.soiltype.toText().trimmed().isEmpty())
        return QStringLiteral("Please select soil type");
    const QString type = layer.soiltype.toText();
    const bool sand = isOneOf(type, {"Sand", "2-Sand Fill"});
    const bool mixed = isOneOf(type, {"Mixed", "3-Mixed Fill"});
    if (sand && layer.c > 0)
        return QStringLiteral("SAND must always have a cohesion (C) of zero");
    if (sand && layer.N == 0 && layer.phi == 0)
        return QStringLiteral("SAND must always have an N value or phi value.");
    if (isOneOf(type, {"Clay", "1-Clay Fill", "Organics"}) && layer.N == 0 && layer.c == 0)
        return type + QStringLiteral(" must have either an N value or C value");
    if (isOneOf(type, {"Clay", "Organics", "1-Clay Fill"}) && layer.phi > 0)
        return type + QStringLiteral(" must always have a internal angle of friction (phi) of zero");
    if (mixed && layer.c == 0)
        return QStringLiteral("Mixed soil must have a c value.");
    if (mixed && layer.phi == 0)
        return QStringLiteral("Mixed soil must have a phi value.");
    if (!(layer.gamma > 0))
        return QStringLiteral("Please input in situ unit weight");
    return QString();
}

// ---------------------------------------------------------------------------------------------------
// Opening

frmSoilEdit::frmSoilEdit(frmdocument& opener)
    : QWidget(&opener, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), opener_(&opener)
{
    setWindowTitle(QStringLiteral("Edit Soil Layer"));
    setObjectName(QStringLiteral("frmSoilEdit"));
    buildControls();
    Form_Initialize();
    Form_Activate();
}

frmSoilEdit::~frmSoilEdit() = default;

frmSoilEdit* frmSoilEdit::Show(frmdocument& opener)
{
    if (opener.JobInfo.databaseName().isEmpty())
        return nullptr; // a window without a job has no layers
    frmSoilEdit* editor = nullptr;
    const bool opened = opener.guarded([&] {
        auto made = std::make_unique<frmSoilEdit>(opener);
        if (!made->SoilLayers.recordset().hasCurrent())
            return; // no layer to edit
        editor = made.release();
    });
    if (!opened || !editor)
        return nullptr;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
    editor->raise();
    editor->activateWindow();
    editor->TxtDepth->setFocus(Qt::OtherFocusReason);
    return editor;
}

void frmSoilEdit::buildControls()
{
    platform::TwipsPlacement placement;
    setFixedSize(twipsToPixelSize(4935), twipsToPixelSize(6225));
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);

    int nextTab = 0;
    const auto label = [&](const char* name, const QString& text, platform::TwipsRect r) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        placement.place(l, r);
        controlOrder_.push_back(l);
        tabIndex_[l] = nextTab++;
        return l;
    };
    const auto box = [&](const char* name, const char* field, int tab, platform::TwipsRect r) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        placement.place(b, r);
        controlOrder_.push_back(b);
        tabIndex_[b] = tab;
        bound_.emplace_back(QString::fromLatin1(field), b);
        b->installEventFilter(this);
        return b;
    };
    const auto button = [&](const char* name, const QString& text, int tab, platform::TwipsRect r) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        placement.place(b, r);
        controlOrder_.push_back(b);
        tabIndex_[b] = tab;
        b->installEventFilter(this);
        return b;
    };

    constexpr double labelLeft = 120, labelWidth = 2460, boxLeft = 2640, boxWidth = 1080, rowHeight = 315;
    const auto row = [&](double top) { return platform::TwipsRect{boxLeft, top, boxWidth, rowHeight}; };
    // A caption may take two lines, centred on its box.
    const auto caption = [&](double top) { return platform::TwipsRect{labelLeft, top - 90, labelWidth, rowHeight + 180}; };

    LblMetric = label("LblMetric", QStringLiteral("Metric"), {3840, 60, 900, 255});
    LblMetric->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    LblMetric->hide();

    Label1 = label("Label1", QStringLiteral("Depth          (ft)"), caption(360));
    TxtDepth = box("TxtDepth", "depth", 6, row(360));
    UDDepthUp = new QToolButton(this);
    UDDepthUp->setObjectName(QStringLiteral("UDDepthUp"));
    UDDepthUp->setArrowType(Qt::UpArrow);
    placement.place(UDDepthUp, 3735, 345, 270, 165);
    UDDepthDown = new QToolButton(this);
    UDDepthDown->setObjectName(QStringLiteral("UDDepthDown"));
    UDDepthDown->setArrowType(Qt::DownArrow);
    placement.place(UDDepthDown, 3735, 510, 270, 165);
    for (QToolButton* arrow : {UDDepthUp, UDDepthDown}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        controlOrder_.push_back(arrow);
        tabIndex_[arrow] = 16;
    }

    label("Label2", QStringLiteral("Soil Type"), caption(780));
    LstSoilType = new QListWidget(this);
    LstSoilType->setObjectName(QStringLiteral("LstSoilType"));
    LstSoilType->addItems(soil::soilTypeNames());
    placement.place(LstSoilType, boxLeft, 780, 2160, 1560);
    controlOrder_.push_back(LstSoilType);
    tabIndex_[LstSoilType] = 7;
    LstSoilType->installEventFilter(this);

    LblBondwarning = label("LblBondwarning",
                           QStringLiteral("Mixed and Mixed Fill layers require user defined bond values when using "
                                          "the U.S.Navy method to determine friction capacity."),
                           {labelLeft, 1140, labelWidth - 120, 1200});
    LblBondwarning->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0)"));
    LblBondwarning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblBondwarning->hide();

    label("Label3", QStringLiteral("N"), caption(2430));
    txtN = box("txtN", "N", 8, row(2430));
    Label4 = label("Label4", QStringLiteral("Cohesion (c) psf"), caption(2805));
    TxtC = box("TxtC", "c", 9, row(2805));
    label("Label5", QStringLiteral("Angle of internal friction degrees"), caption(3180));
    TxtPhi = box("TxtPhi", "phi", 10, row(3180));
    Label6 = label("Label6", QStringLiteral("In Situ         Unit Weight  (pcf)"), caption(3555));
    TxtGamma = box("TxtGamma", "gamma", 11, row(3555));
    QLabel* lblQu = label("lblQu", QStringLiteral("Qu"), caption(3930));
    TxtQu = box("TxtQu", "qu", 12, row(3930));
    lblQu->hide();
    TxtQu->hide();
    LblNQ = label("Label7", QStringLiteral("Nq"), caption(3930));
    TxtNQ = box("TxtNQ", "NQ", 13, row(3930));
    LblNC = label("Label9", QStringLiteral("Nc"), caption(4305));
    TxtNC = box("TxtNC", "NC", 14, row(4305));
    lblAdhesion = label("lblAdhesion", QStringLiteral("Bond Value (psf)"), caption(4680));
    TxtAdhesion = box("TxtAdhesion", "adhesion", 26, row(4680));
    Label8 = label("Label8", QStringLiteral("Effective  Unit Weight (pcf):"), caption(5055));
    TxtGammaCalc = box("TxtGammaCalc", "GammaCalc", 28, row(5055));
    TxtGammaCalc->setEnabled(false);
    Lblwaterweight = label("Lblwaterweight",
                           QStringLiteral("Effective unit weight = In situ unit weight - weight of water (62.4 pcf)"),
                           {labelLeft, 5415, 4680, 420});

    cmdsave = button("cmdsave", QStringLiteral("&Save"), 17, {240, 5865, 1260, 330});
    cmddelete = button("cmddelete", QStringLiteral("Delete"), 18, {1740, 5865, 1260, 330});
    CmdHelp = button("CmdHelp", QStringLiteral("Help"), 19, {3240, 5865, 1260, 330});

    // The Tab key follows the tab positions.
    std::vector<QWidget*> tabbed;
    for (QWidget* w : controlOrder_)
        if (w->focusPolicy() & Qt::TabFocus)
            tabbed.push_back(w);
    std::stable_sort(tabbed.begin(), tabbed.end(),
                     [&](QWidget* a, QWidget* b) { return tabIndex_[a] < tabIndex_[b]; });
    for (size_t i = 1; i < tabbed.size(); ++i)
        setTabOrder(tabbed[i - 1], tabbed[i]);

    // Every handler runs under the editor's guard, which counts its messages as the editor's own.
    const data::WindowGuard guard = [this](const std::function<void()>& handler) { return guarded(handler); };
    for (QLineEdit* live : {txtN, TxtC, TxtPhi, TxtGamma})
        data::connectGuarded(live, &QLineEdit::textChanged, this, guard, [this, live] { boxChanged(live); });
    data::connectGuarded(LstSoilType, &QListWidget::currentRowChanged, this, guard, [this](int row) {
        if (live_)
            LstSoilType_Click(row);
    });
    data::connectGuarded(cmdsave, &QPushButton::clicked, this, guard, [this] { cmdSave_Click(); });
    data::connectGuarded(cmddelete, &QPushButton::clicked, this, guard, [this] { cmddelete_Click(); });
    const data::WindowGuard parts = data::partsGuarded({});
    data::connectGuarded(CmdHelp, &QPushButton::clicked, this, parts, [this] { CmdHelp_Click(); });
    data::connectGuarded(UDDepthUp, &QToolButton::clicked, this, parts, [this] { UDDepth_UpClick(); });
    data::connectGuarded(UDDepthDown, &QToolButton::clicked, this, parts, [this] { UDDepth_DownClick(); });
}

void frmSoilEdit::Form_Initialize()
{
    // The job file of the window that opened the editor: a shared path set for another window could
    // point elsewhere.
    SoilLayers.setDatabaseName(opener_->JobInfo.databaseName());
    // A job open read-only in this window (another instance edits it) stays unwritten here too.
    SoilLayers.setReadOnly(opener_->Soillayers.readOnly());
    SoilLayers.refresh();
    data::Recordset& rs = SoilLayers.recordset();
    rs.moveFirst();
    const double wanted = roundHalfEven(opener_->soillayerposition);
    if (wanted >= 0 && wanted < rs.recordCount())
        rs.setAbsolutePosition(int(wanted));
    if (!rs.hasCurrent())
        return;
    row_ = rs.bookmark();

    for (const auto& [field, box] : bound_) {
        const Value v = rs.hasField(field) ? rs.field(field) : Value::null();
        box->setText(v.toText());
        box->setCursorPosition(0);
        writtenText_[box] = box->text();
        lastGood_[box] = box->text();
    }
    writtenType_ = rs.field(QStringLiteral("soiltype"));
    if (!writtenType_.isNull()) {
        const int index = int(soil::soilTypeNames().indexOf(writtenType_.toText()));
        if (index >= 0)
            LstSoilType->setCurrentRow(index);
    }
    // From here on a changed box runs its correlations; the row's own values ran none.
    live_ = true;
}

void frmSoilEdit::Form_Activate()
{
    if (!SoilLayers.isOpen() || !SoilLayers.recordset().hasCurrent())
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, opener_->palette().color(QPalette::Window));
    setPalette(pal);
    setAutoFillBackground(true);

    if (metricJob()) {
        Label1->setText(QStringLiteral("Depth       (m)"));
        Label4->setText(QStringLiteral("Cohesion (c)  (kN/m2)"));
        lblAdhesion->setText(QStringLiteral("Bond Value  (kN/m2)"));
        Label6->setText(QStringLiteral("In-situ Unit Weight (kN/m3)"));
        Label8->setText(QStringLiteral("Effective Unit Weight (kN/m3)"));
        Lblwaterweight->setText(QStringLiteral("Effective unit weight = In situ unit weight - weight of water (9.8 kN/m3)"));
        LblMetric->show();
    }
    if (writtenType_.toText().toUpper().contains(QLatin1String("MIXED")))
        LblBondwarning->show();
    showEffectiveUnitWeight();
}

bool frmSoilEdit::metricJob() const
{
    return graphic::metricUnits(opener_->job);
}

int frmSoilEdit::tabIndex(const QWidget* control) const
{
    const auto it = tabIndex_.find(control);
    return it == tabIndex_.end() ? -1 : it->second;
}

// ---------------------------------------------------------------------------------------------------
// The correlations

QLineEdit* frmSoilEdit::boxOf(const QString& field) const
{
    for (const auto& [name, box] : bound_)
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return box;
    return nullptr;
}

Value frmSoilEdit::typeChosen() const
{
    const int index = LstSoilType->currentRow();
    if (index < 0 || index >= LstSoilType->count())
        return Value::null();
    return Value(LstSoilType->item(index)->text());
}

void frmSoilEdit::applyRule(const QString& field)
{
    const soil::SoilLayerFields layer{
        [this](const QString& f) -> Value {
            if (f.compare(QLatin1String("SoilType"), Qt::CaseInsensitive) == 0)
                return typeChosen();
            const QLineEdit* box = boxOf(f);
            return box ? Value(box->text()) : Value::null();
        },
        [this](const QString& f, const Value& v) {
            QLineEdit* box = boxOf(f);
            if (!box || box == typing_)
                return; // the type is the list's; the box being typed in keeps its text
            const QString text = v.toText();
            if (box->text() != text)
                box->setText(text);
        }};
    const soil::SoilColumnOutcome outcome = soil::applyGridColumnEdit(field, layer, opener_->job, soil::SoilEditor::Editor);
    if (outcome.mixedBondNoteVisible)
        LblBondwarning->setVisible(*outcome.mixedBondNoteVisible);
}

void frmSoilEdit::boxChanged(QLineEdit* box)
{
    if (!live_ || !opener_)
        return;
    // A number past a double's range derives nothing: it is refused, once, when the box is left.
    if (std::isinf(typedLeadingNumber(box->text())))
        return;
    // The box the change began in keeps its text as typed: the user may be typing "12." on the way
    // to "12.5", or have emptied it to type afresh. It is put in order when it is left.
    QLineEdit* const outer = typing_;
    if (!typing_)
        typing_ = box;
    try {
        if (box == txtN)
            txtN_Change();
        else if (box == TxtC)
            TxtC_Change();
        else if (box == TxtPhi)
            TxtPhi_Change();
        else if (box == TxtGamma)
            showEffectiveUnitWeight();
    } catch (...) {
        typing_ = outer;
        throw;
    }
    typing_ = outer;
}

void frmSoilEdit::put(QLineEdit* box, double value)
{
    if (box == typing_)
        return;
    // Setting a box to a different text runs its own handler at once, before this one goes on.
    const QString text = Value(value).toText();
    if (box->text() != text)
        box->setText(text);
}

double frmSoilEdit::derivedUnitWeight(double pcf) const
{
    return roundDown(engine::UnitWeightToJobUnits(opener_->job, pcf), 0.1);
}

// Each handler writes only the boxes its soil type derives from the value typed; whatever else the
// user typed stays. The handlers chain through `put`: N on sand writes the unit weight, then phi,
// whose own handler takes the unit weight back from the rounded phi and writes Nq.
void frmSoilEdit::txtN_Change()
{
    const double N = numberIn(txtN);
    switch (soil::familyOf(typeChosen())) {
    case soil::Family::Sand: {
        const double phi = soil::PhiFromN(N);
        put(TxtGamma, derivedUnitWeight(soil::SandUnitWeightFromN(N)));
        put(TxtPhi, phi);
        break;
    }
    case soil::Family::Clay:
    case soil::Family::Organics:
        put(TxtC, engine::StressToJobUnits(opener_->job, soil::CohesionFromN(N)));
        put(TxtGamma, derivedUnitWeight(soil::CohesiveUnitWeightFromN(N)));
        break;
    case soil::Family::Mixed:
        // N says nothing about a mixed soil: its c, phi and unit weight are the user's to give.
        put(TxtC, 0);
        put(TxtPhi, 0);
        put(TxtGamma, 0);
        break;
    default:
        break;
    }
}

void frmSoilEdit::TxtC_Change()
{
    const soil::Family family = soil::familyOf(typeChosen());
    if (family == soil::Family::Organics || family == soil::Family::Mixed)
        put(TxtNC, soil::kCohesiveNc);
    if (soil::isCohesive(family)) {
        // The count bands are in psf: a metric cohesion is converted first, or a kN/m2 figure would
        // select a far too light soil.
        const double cPsf = engine::StressFromJobUnits(opener_->job, numberIn(TxtC));
        put(TxtGamma, derivedUnitWeight(soil::SandUnitWeightFromN(soil::NFromCohesion(cPsf, soil::Rounding::Editor))));
    }
}

void frmSoilEdit::TxtPhi_Change()
{
    const double phi = numberIn(TxtPhi);
    if (soil::familyOf(typeChosen()) == soil::Family::Sand)
        put(TxtGamma, derivedUnitWeight(soil::SandUnitWeightFromN(soil::NFromPhi(phi, soil::Rounding::Editor))));
    put(TxtNQ, soil::NqFromPhi(phi));
}

void frmSoilEdit::showEffectiveUnitWeight()
{
    // The layer reaches down to the next layer's top (the table as stored), the last one to the depth
    // shown; the depth typed here may not be stored yet.
    const data::Recordset& rs = SoilLayers.recordset();
    const int depthField = rs.fieldIndex(QStringLiteral("depth"));
    std::vector<double> tops;
    for (int r = 0; r < rs.recordCount(); ++r)
        tops.push_back(rs.valueAt(r, depthField).leadingNumber());
    engine::JobContext& job = opener_->job;
    const double effective = soil::EffectiveUnitWeightWaterTable(
        numberIn(TxtGamma), numberIn(TxtDepth), graphic::jobInfo(job, QStringLiteral("watertable")), tops,
        graphic::jobInfo(job, QStringLiteral("depthshown")).leadingNumber(),
        engine::UnitWeightToJobUnits(job, soil::kWaterUnitWeightPcf));
    TxtGammaCalc->setText(Value(effective).toText());
}

// The boxes a type leaves out, as the user sees them.
void frmSoilEdit::showTypeControls(int typeIndex)
{
    const soil::Family family = soil::soilTypes()[size_t(typeIndex)].family;
    for (QWidget* w : {static_cast<QWidget*>(TxtNQ), static_cast<QWidget*>(LblNQ), static_cast<QWidget*>(TxtNC),
                       static_cast<QWidget*>(LblNC)})
        w->show();
    TxtPhi->setEnabled(family != soil::Family::Organics);
    if (family == soil::Family::Clay) {
        TxtNQ->hide();
        LblNQ->hide();
    }
    if (family == soil::Family::Sand) {
        TxtNC->hide();
        LblNC->hide();
    }
}

// ---------------------------------------------------------------------------------------------------
// Handlers

void frmSoilEdit::LstSoilType_Click(int ListIndex)
{
    if (!SoilLayers.recordset().hasCurrent() || ListIndex < 0 || ListIndex >= int(soil::soilTypes().size()))
        return;
    showTypeControls(ListIndex);
    // The type's defaults and the N step by the soil grid's rule; every box it changes runs the
    // editor's own correlation of that box, so the unit weight and Nq end as typing N would leave them.
    applyRule(QStringLiteral("SoilType"));
}

namespace {

// What a range message calls a box.
QString captionOf(const QString& field)
{
    static const std::map<QString, QString> captions{
        {"depth", "the depth"},          {"N", "N"},   {"c", "the cohesion (c)"},
        {"phi", "the angle of internal friction"}, {"gamma", "the in-situ unit weight"},
        {"qu", "Qu"},                     {"NQ", "Nq"}, {"NC", "Nc"},
        {"adhesion", "the bond value"},   {"GammaCalc", "the effective unit weight"}};
    const auto it = captions.find(field);
    return it == captions.end() ? field : it->second;
}

} // namespace

QString frmSoilEdit::refusalOf(const QLineEdit* box) const
{
    const auto field = std::find_if(bound_.begin(), bound_.end(), [&](const auto& b) { return b.second == box; });
    if (field == bound_.end() || !opener_)
        return {};
    return engine::soilTextRefusal(opener_->job, field->first, captionOf(field->first), box->text());
}

QLineEdit* frmSoilEdit::firstOutOfRange() const
{
    // Only boxes the user can mend: a hidden one's stored value is the run's to tell.
    for (const auto& [field, box] : bound_)
        if (box->isEnabled() && !box->isHidden() && !refusalOf(box).isEmpty())
            return box;
    return nullptr;
}

bool frmSoilEdit::refuseOutOfRange(QLineEdit* box)
{
    const QString refusal = refusalOf(box);
    QString& lastGood = lastGood_[box];
    if (!jobwindow::keepOrPutBack(*box, refusal, lastGood))
        return false;
    // A damaged file may have filled the box with what is refused: it is emptied then.
    if (!refusalOf(box).isEmpty()) {
        box->setText(QString());
        lastGood.clear();
    }
    tell(refusal);
    return true;
}

void frmSoilEdit::Validate(QLineEdit* box)
{
    if (refuseOutOfRange(box))
        return;
    const QString text = box->text();
    const double v = leadingNumber(text);
    if (box == TxtDepth) {
        QString depth = Value(v).toText();
        if (v > 9999)
            depth = QStringLiteral("9999");
        else if (v < -999)
            depth = QStringLiteral("-999");
        box->setText(depth);
        lastGood_[box] = box->text();
        return;
    }
    static const std::map<QString, int> maxima{{"N", 999},  {"c", 9999},  {"gamma", 999},
                                               {"NQ", 9999}, {"NC", 99}, {"adhesion", 9999}};
    const auto field = std::find_if(bound_.begin(), bound_.end(), [&](const auto& b) { return b.second == box; });
    if (field == bound_.end())
        return;
    const auto max = maxima.find(field->first);
    if (max == maxima.end())
        return;
    QString checked = text;
    if (v > max->second)
        checked = QString::number(max->second);
    else if (v < 0)
        checked = QStringLiteral("0");
    else if (v == 0 && !text.isEmpty())
        checked = QStringLiteral("0");
    // N, c and the unit weight hold the decimal text of their value (an emptied box 0); done here, not
    // while typing, so that a decimal point can be typed.
    if (box == txtN || box == TxtC || box == TxtGamma)
        checked = Value(leadingNumber(checked)).toText();
    if (checked != text)
        box->setText(checked);
    lastGood_[box] = box->text();
}

void frmSoilEdit::UDDepth_UpClick()
{
    const double v = numberIn(TxtDepth);
    if (v < 100)
        TxtDepth->setText(Value(v + 1).toText());
}

void frmSoilEdit::UDDepth_DownClick()
{
    const double v = numberIn(TxtDepth);
    if (v >= 1)
        TxtDepth->setText(Value(v - 1).toText());
}

SoilLayerEntry frmSoilEdit::entry() const
{
    SoilLayerEntry e;
    e.depth = TxtDepth->text().trimmed().isEmpty() ? Value::null() : Value(numberIn(TxtDepth));
    e.soiltype = typeChosen();
    e.N = numberIn(txtN);
    e.c = numberIn(TxtC);
    e.phi = numberIn(TxtPhi);
    e.gamma = numberIn(TxtGamma);
    return e;
}

bool frmSoilEdit::rowChanged() const
{
    for (const auto& [field, box] : bound_)
        if (box->text() != writtenText_.at(box))
            return true;
    return !typeChosen().sameAs(writtenType_) && !typeChosen().isNull();
}

void frmSoilEdit::writeRow()
{
    data::Recordset& rs = SoilLayers.recordset();
    rs.setBookmark(row_);
    rs.edit();
    for (const auto& [field, box] : bound_) {
        if (box->text() == writtenText_[box])
            continue;
        // The depth is a number column: its box holds a number once it was left.
        rs.setField(field, box == TxtDepth ? Value(numberIn(TxtDepth)) : Value(box->text()));
    }
    // The type and its picture are written together, so they always agree.
    const int index = LstSoilType->currentRow();
    if (index >= 0) {
        rs.setField(QStringLiteral("soiltype"), typeChosen());
        rs.setField(QStringLiteral("PICTUREFILE"), Value(soil::pictureName(index)));
    }
    rs.update();
    for (const auto& [field, box] : bound_)
        writtenText_[box] = box->text();
    writtenType_ = rs.field(QStringLiteral("soiltype"));
}

void frmSoilEdit::cmdSave_Click()
{
    // Esc saves without leaving the box it was pressed in: its check runs first.
    // One message at most: the first value the run would refuse, else the first rule of the type.
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) {
        if (refuseOutOfRange(box))
            return;
        Validate(box);
    }
    // The message names the box; moving the focus there would check the box being left as well.
    if (QLineEdit* box = firstOutOfRange()) {
        refuseOutOfRange(box);
        return;
    }
    const QString problem = validatesoillayer(entry());
    if (!problem.isEmpty()) {
        // Nothing is written: the layer keeps what it held, the window stays open for a correction.
        tell(problem);
        return;
    }
    writeRow();
    if (opener_) {
        opener_->dosoilwarning = true;
        opener_->pleaserun(true);
    }
    finished_ = true;
    close();
}

void frmSoilEdit::cmddelete_Click()
{
    data::Recordset& rs = SoilLayers.recordset();
    if (!rs.hasCurrent())
        return;
    if (tell(QStringLiteral("Delete this soil layer?"), true) != platform::Answer::Yes)
        return;
    rs.setBookmark(row_);
    rs.deleteRecord();
    rs.requery();
    if (opener_)
        opener_->pleaserun(true);
    finished_ = true;
    close();
}

void frmSoilEdit::CmdHelp_Click()
{
    if (platform::HelpService* help = platform::services().help)
        help->showKey(mainwindow::programHelpFile(), QStringLiteral("Soil Edit"));
}

void frmSoilEdit::Form_Deactivate()
{
    if (!closing_)
        close();
}

// ---------------------------------------------------------------------------------------------------
// Keys, focus, activation and closing

void frmSoilEdit::Form_KeyPress_Enter()
{
    const int target = tabIndex(focusWidget()) + 1;
    QWidget* chosen = nullptr;
    for (QWidget* w : controlOrder_) {
        if (w->objectName().startsWith(QLatin1String("TXT"), Qt::CaseInsensitive) && tabIndex(w) == target) {
            chosen = w;
            break;
        }
    }
    if (!chosen)
        chosen = TxtDepth;
    if (chosen->isHidden() || !chosen->isEnabled())
        return;
    chosen->setFocus(Qt::TabFocusReason);
}

bool frmSoilEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Form_KeyPress_Enter();
            return true;
        }
        if (key == Qt::Key_Escape) {
            guarded([&] { cmdSave_Click(); });
            return true;
        }
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::FocusOut) {
        // The range check runs when the focus goes to another control of this window, not when the
        // window itself loses the focus.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !closing_)
            guarded([&] { Validate(box); });
    }
    if (box && event->type() == QEvent::FocusIn && refusalOf(box).isEmpty())
        lastGood_[box] = box->text(); // what the correlations put there counts as good
    if (box && event->type() == QEvent::FocusIn && box != TxtAdhesion) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::MouseFocusReason)
            QTimer::singleShot(0, box, [box] { box->setSelection(box->cursorPosition(), int(box->text().size())); });
    }
    return QWidget::eventFilter(watched, event);
}

void frmSoilEdit::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || ownMessages_ > 0 || closing_)
        return;
    // Looked at once the activation has settled: only another window of this program taking over
    // closes the editor, never its own message boxes.
    QTimer::singleShot(0, this, [this] {
        QWidget* active = QApplication::activeWindow();
        if (closing_ || ownMessages_ > 0 || isActiveWindow() || !active || active == this)
            return;
        Form_Deactivate();
    });
}

void frmSoilEdit::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    closing_ = true;
    // What was typed belongs to the layer when the layer passes the checks of Save; an edit that
    // fails them is not kept.
    if (!finished_ && SoilLayers.isOpen() && !SoilLayers.readOnly() && SoilLayers.recordset().rowOf(row_) >= 0 && rowChanged()
        && !firstOutOfRange() && validatesoillayer(entry()).isEmpty()) {
        guarded([&] {
            writeRow();
            if (opener_) {
                opener_->dosoilwarning = true;
                opener_->pleaserun(true);
            }
        });
    }
    refreshOpener();
    event->accept();
}

void frmSoilEdit::refreshOpener()
{
    if (!opener_)
        return;
    frmdocument& w = *opener_;
    w.guarded([&] {
        if (!w.Soillayers.isOpen())
            return;
        w.Soillayers.recordset().requeryKeepingCurrent();
        if (w.DbgSoil)
            w.DbgSoil->reload();
        w.drawsoils();
    });
}

bool frmSoilEdit::guarded(const std::function<void()>& handler)
{
    data::GuardScope scope;
    if (SoilLayers.isOpen())
        scope.connection = SoilLayers.recordset().sharedConnection();
    scope.reread = [this] {
        if (!SoilLayers.isOpen())
            return;
        data::Recordset& rs = SoilLayers.recordset();
        rs.cancelUpdate();
        rs.requery();
        if (rs.rowOf(row_) >= 0)
            rs.setBookmark(row_);
    };
    ++ownMessages_;
    const bool ok = data::guardEvent(handler, scope);
    --ownMessages_;
    return ok;
}

platform::Answer frmSoilEdit::tell(const QString& text, bool yesNo)
{
    platform::MessageService* messages = platform::services().messages;
    if (!messages)
        return platform::Answer::Ok;
    ++ownMessages_;
    const platform::Answer answer =
        messages->show(text, yesNo ? platform::Buttons::YesNo : platform::Buttons::Ok, platform::Icon::None, QString());
    --ownMessages_;
    if (isVisible())
        activateWindow();
    return answer;
}

} // namespace dorvik::inputdialogs
