#include "engine/capacity.h"

#include "engine/listitems.h"

#include "engine/module1.h"
#include "engine/overburden.h"
#include "engine/ratings.h"
#include "engine/rowstamp.h"
#include "platform/services.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace dorvik::engine {

namespace {

constexpr double kShallowLimit = 5.0;         // ft: helices above this depth carry nothing
constexpr double kLeastHelixStrength = 30000; // lb
constexpr int kHelicesTried = 6;
constexpr int kSoilNailHelicesTried = 30;
constexpr double kSoilNailSpacingInches = 30;
constexpr double kSoilNailSpacingMetricFeet = 2.5;

int requireField(const data::Recordset& rs, const QString& name)
{
    const int i = rs.fieldIndex(name);
    if (i < 0)
        throw data::DataError(QStringLiteral("The table \"%1\" has no field \"%2\".").arg(rs.table(), name));
    return i;
}

// Whether the first letters of `text`, upper-cased, are `word` (as many letters as the word has).
// Plain letters are compared in place; a text with other characters takes the general upper-casing.
bool startsUpperWith(const QString& text, QLatin1StringView word)
{
    const qsizetype letters = word.size();
    const qsizetype n = std::min(letters, text.size());
    for (qsizetype i = 0; i < n; ++i)
        if (text.at(i).unicode() >= 0x80)
            return text.left(letters).toUpper() == word;
    if (n != letters)
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = text.at(i).unicode();
        if (c >= 'a' && c <= 'z')
            c = char16_t(c - 'a' + 'A');
        if (c != char16_t(word.at(i).unicode()))
            return false;
    }
    return true;
}

// Whether `text` holds `word` (plain letters), without turning the word into a string first: the
// action words are looked for several times in every call.
bool containsWord(const QString& text, QLatin1StringView word)
{
    const qsizetype n = word.size();
    const QChar* chars = text.constData();
    for (qsizetype start = 0; start + n <= text.size(); ++start) {
        qsizetype i = 0;
        while (i < n && chars[start + i].unicode() == char16_t(uchar(word.at(i).toLatin1())))
            ++i;
        if (i == n)
            return true;
    }
    return false;
}

// Whether the mode (an action's first four characters) is `word`, compared character for character:
// asked several times in every call.
bool modeIs(QStringView mode, const char (&word)[5])
{
    if (mode.size() != 4)
        return false;
    for (qsizetype i = 0; i < 4; ++i)
        if (mode.at(i).unicode() != char16_t(uchar(word[i])))
            return false;
    return true;
}

// Whether a job of this name shows the diagnostic boxes for this keyword: the name holds the keyword,
// both upper-cased. The answer for the last name and keyword is kept.
bool namesDiagnosticKeyword(const QString& jobName, const QString& keyword)
{
    struct Answer {
        QString jobName;
        QString keyword;
        bool shows = false;
    };
    thread_local std::optional<Answer> last;
    if (last && last->jobName == jobName && last->keyword == keyword)
        return last->shows;
    const QString upperKeyword = keyword.toUpper();
    const bool shows = !upperKeyword.isEmpty() && jobName.toUpper().contains(upperKeyword);
    last = Answer{jobName, keyword, shows};
    return shows;
}

// The action with " IMAGINARY" added, for the imaginary points. The run asks with the same few actions
// (seven curves) in turn, so the texts made for the last few actions are kept.
QString imaginaryActionOf(const QString& action)
{
    struct Made {
        QString action;
        QString imaginary;
    };
    constexpr size_t kKept = 8;
    thread_local Made made[kKept];
    thread_local size_t next = 0;
    for (const Made& m : made)
        if (!m.imaginary.isNull() && m.action == action)
            return m.imaginary;
    Made& slot = made[next];
    next = (next + 1) % kKept;
    slot.action = action;
    slot.imaginary = action + QStringLiteral(" IMAGINARY");
    return slot.imaginary;
}

// A soil layer's strength numbers as stored (leading-number reading, cohesion in job units).
struct StoredLayer {
    double phi = 0;
    double c = 0;
    double Nc = 0;
    double Nq = 0;
    // The bearing factor the call uses (from phi where none is stored) and the cohesion converted for
    // a job in or out of English units, as last converted.
    double NqUsed = 0;
    bool hasConverted = false;
    bool convertedNotEnglish = false;
    double convertedC = 0;
};

// The stored numbers of the layer rows by position, for the layer recordset revision they were read
// from: every curve point reads the layer it lies in, and the rows change only when the job is edited.
struct StoredLayers {
    std::uint64_t revision = 0;
    std::vector<std::optional<StoredLayer>> rows;
};
thread_local StoredLayers storedLayers;

// The helices of the catalogue configuration while curves are plotted: characters 1 to 5 of an item
// hold the diameter, the rest the distance from the tip.
thread_local TwoNumberListItems<5> leadListItems;

// One helix of the current call: diameter as stored (inches, or millimetres for metric soil-nail and
// user helices) and distance from the tip in feet.
struct Helix {
    double diameter = 0;
    double fromTip = 0;
};

// The terms of one evaluation point, kept for the diagnostic box.
struct PointTerms {
    double Qh = 0;
    double q = 0;
    double Nc = 0;
    double c = 0;
    double Nq = 0;
    double x = 0;
    double z = 0;
    bool hasOverburden = false;
};

// The strength parameters of one soil layer, converted.
struct LayerTerms {
    double phi = 0;
    double c = 0;
    double Nc = 0;
    double Nq = 0;
};

// What a call reads from the settings row and the anchor record before it looks at the helices, in
// feet where it is a length.
struct CallSetting {
    Value jobName;
    bool tieback = false;
    bool soilNail = false;
    bool metric = false;
    bool listOnly = false; // read for a caller whose helices are the list's (JobContext::helicesFromListOnly)
    QString key; // helix count + 1, written without blanks
    bool userConfiguration = false;
    std::optional<double> keyNumber;
    double extensionFeet = 0;
    bool angleNull = true;
    double angle = 0;
    double datum = 0;
    double datumx = 0;
    double correction = 0;
};

// The setting of a complete anchor as last read, for the anchor record and settings row it was read
// from: every point of a curve reads the same, and either changes only when the job is edited.
struct KeptSetting {
    RowStamp anchor;
    RowStamp info;
    CallSetting setting;
};
thread_local std::optional<KeptSetting> keptSetting;

// The sine of the angle and of its complement, as the call has always computed them. A search or a
// curve asks at one angle call after call: the pair for the last angle is kept.
void sineAndCosine(double angle, double* sine, double* cosine)
{
    struct Kept {
        bool made = false;
        double angle = 0;
        double sine = 0;
        double cosine = 0;
    };
    thread_local Kept kept;
    // Compared bit for bit: a NaN angle never matches and -0 is told from +0.
    if (!kept.made || std::memcmp(&kept.angle, &angle, sizeof angle) != 0) {
        kept.angle = angle;
        kept.sine = std::sin(DegToRad(angle));
        kept.cosine = std::sin(DegToRad(90 - angle));
        kept.made = true;
    }
    *sine = kept.sine;
    *cosine = kept.cosine;
}

class CapacityCall {
public:
    CapacityCall(JobContext& job, const QString& action)
        : job_(job), action_(action), imaginaryAction_(imaginaryActionOf(action)), overburden_(job)
    {
    }
    double run(double XDEPTH, double ReqAngle);
    // Makes run also sum the three-point means capped at the helix strength into `truncated`: the
    // figure of the same action with " TRUNCATE" added. Only for a three-point action without PLATE or
    // TRUNCATE; run declines (declined() true, nothing computed) when the call would show the
    // diagnostic boxes, which the two calls show each for its own action.
    void alsoTruncated(double* truncated) { truncated_ = truncated; }
    // Makes run also sum the single-point figure of a torque action (each helix at its own point,
    // shallow helices counted) into `torque`, and leave SoilLayers where that call leaves it. Only where
    // a helix point's overburden does not depend on the action: outside tieback jobs.
    void alsoTorque(double* torque) { torque_ = torque; }
    bool declined() const { return declined_; }

private:
    // Reads the call's setting; false for an incomplete anchor (the call gives 0).
    bool readSetting(CallSetting& out);
    std::optional<Helix> findHelix(double n);
    std::optional<Helix> catalogueHelix(double n);
    PointTerms evaluate(int k, double p, double Df, const std::optional<double>& qcap);
    void showBox(int k, const PointTerms& t);
    double helixStrength();
    LayerTerms layerTerms();
    [[gnu::noinline]] LayerTerms readLayerTerms(data::Recordset& layers, int position, std::optional<LayerTerms>* slot);

    JobContext& job_;
    const QString& action_;
    const QString imaginaryAction_;
    OverburdenReader overburden_;
    // Layers read in this call, by record position: the table cannot change during the call.
    // Most jobs have a few layers: those are held in place, more in a vector.
    static constexpr int kFewLayers = 8;
    std::optional<LayerTerms> fewLayers_[kFewLayers];
    std::vector<std::optional<LayerTerms>> moreLayers_;
    int layerCount_ = -1;
    std::optional<LayerTerms>* layerSlot(int position);
    data::Recordset& anchors_ = job_.anchors();

    bool diagnostic_ = false;
    bool tieback_ = false;
    bool soilNail_ = false;
    bool metric_ = false;
    bool userConfiguration_ = false;
    QString key_;
    // The configuration number part of the key, written only when the catalogue is searched.
    std::optional<double> keyNumber_;
    bool keyComplete_ = false;
    double d_ = 0, X0_ = 0, angle_ = 0, sn_ = 0, cs_ = 0, L_ = 0;
    double area_ = 0;
    std::optional<double> strength_;
    double* truncated_ = nullptr;
    double* torque_ = nullptr;
    bool declined_ = false;
};

double CapacityCall::run(double XDEPTH, double ReqAngle)
{
    const QStringView mode = QStringView(action_).left(4);
    const bool single = modeIs(mode, "SING");

    // What the call reads from the settings row and the anchor record is kept while both stand (the
    // job's units are a field of the settings row).
    const data::Recordset& info = job_.jobInfo();
    const bool keep = anchors_.hasCurrent() && !anchors_.editing() && info.hasCurrent() && !info.editing();
    const CallSetting* kept = nullptr;
    const bool listOnly = job_.helicesFromListOnly && job_.PLOTTINGGRAPH;
    if (keep && keptSetting && keptSetting->anchor == RowStamp::of(anchors_) && keptSetting->info == RowStamp::of(info)
        && keptSetting->setting.listOnly == listOnly)
        kept = &keptSetting->setting;

    // The job name is read on every call; it is only searched when the action can show the boxes.
    const Value jobNameField = kept ? kept->jobName : jobInfoField(job_, QStringLiteral("JobName"));
    diagnostic_ = false;
    // Without a keyword no job name shows the boxes: the name is then not even read as text.
    if (!single && !job_.keys.diagnosticKeyword.isEmpty() && !containsWord(action_, QLatin1StringView("GRAPH")))
        diagnostic_ = namesDiagnosticKeyword(jobNameField.toText(), job_.keys.diagnosticKeyword);
    if (truncated_ && diagnostic_) {
        declined_ = true;
        return 0;
    }
    std::optional<CallSetting> read;
    if (!kept) {
        read.emplace();
        read->jobName = jobNameField;
        if (!readSetting(*read))
            return 0;
        if (keep)
            keptSetting = KeptSetting{RowStamp::of(anchors_), RowStamp::of(info), *read};
    }
    const CallSetting& setting = kept ? *kept : *read;
    tieback_ = setting.tieback;
    soilNail_ = setting.soilNail;
    metric_ = setting.metric;
    key_ = setting.key;
    userConfiguration_ = setting.userConfiguration;
    keyNumber_ = setting.keyNumber;
    if (!(ReqAngle > 0) && setting.angleNull)
        return 0; // an anchor without an angle is as incomplete as one without a length
    angle_ = ReqAngle > 0 ? ReqAngle : setting.angle;

    Value tip(XDEPTH);
    const double Z = LengthFromJobUnits(job_, tip);
    d_ = setting.datum;
    X0_ = setting.datumx;
    sineAndCosine(angle_, &sn_, &cs_);
    if (sn_ == 0)
        L_ = setting.extensionFeet;
    else
        L_ = std::fabs(Z - d_) / std::fabs(sn_);
    const double H = setting.correction;

    double first = 1;
    double last = soilNail_ ? kSoilNailHelicesTried : kHelicesTried;
    if (containsWord(action_, QLatin1StringView("PLATE"))) {
        first = last = leadingNumber(action_.trimmed().right(2).trimmed());
    }
    const bool compression = modeIs(mode, "COMP");
    const bool shallowRule = !soilNail_ && !tieback_;
    const bool truncate = containsWord(action_, QLatin1StringView("TRUNCATE"));
    const bool torque = containsWord(action_, QLatin1StringView("TORQUE"));

    double singleSum = 0;
    double torqueSum = 0;
    int torqueLayer = -1; // where the torque call's last overburden read leaves SoilLayers
    double threePointSum = 0;
    double truncatedSum = 0;
    area_ = 0;
    for (double n = first; n <= last; n += 1) {
        const std::optional<Helix> helix = findHelix(n);
        if (!helix)
            continue;
        double area = 0;
        if (helixArea(helix->diameter, &area))
            area_ = area;
        const bool millimetres = metric_ && (soilNail_ || userConfiguration_);
        double Df = millimetres ? helix->diameter / kFootInMetres / 1000 : helix->diameter / 12;
        if (compression && !tieback_)
            Df = -Df;
        const double p = L_ - helix->fromTip;

        std::optional<double> qcap = 0.0;
        if (H > 0)
            qcap = overburden_(H, X0_ + std::fabs(p * cs_), action_, angle_);

        PointTerms helixPoint = evaluate(0, p, Df, qcap);
        if (torque_) {
            torqueSum += helixPoint.Qh;
            torqueLayer = job_.soilLayers().absolutePosition();
        }
        const bool shallow = helixPoint.z < kShallowLimit;
        double Qh0 = helixPoint.Qh;
        if (single && !torque && shallowRule && shallow)
            Qh0 = 0;
        singleSum += Qh0;

        const double T = helixStrength();
        if (!single && helixPoint.hasOverburden) {
            const PointTerms one = evaluate(1, p, Df, qcap);
            const PointTerms two = evaluate(2, p, Df, qcap);
            double m = (helixPoint.Qh + one.Qh + two.Qh) / 3;
            double capped = m > T ? T : m;
            if (truncate)
                m = capped;
            if (shallow && shallowRule)
                m = capped = 0;
            threePointSum += m;
            truncatedSum += capped;
        }
    }

    if (modeIs(mode, "COMP") || modeIs(mode, "TENS")) {
        if (truncated_)
            *truncated_ = truncatedSum;
        if (torque_) {
            *torque_ = torqueSum;
            data::Recordset& layers = job_.soilLayers();
            if (torqueLayer >= 0 && layers.absolutePosition() != torqueLayer)
                layers.setAbsolutePosition(torqueLayer);
        }
        return threePointSum;
    }
    if (single)
        return singleSum;
    return 0;
}

bool CapacityCall::readSetting(CallSetting& out)
{
    const Value jobType = jobInfoField(job_, QStringLiteral("anchortype"));
    const QString typeText = jobType.isNull() ? QString() : jobType.toText();
    out.tieback = startsUpperWith(typeText, QLatin1StringView("TIEBACK"));
    out.soilNail = startsUpperWith(typeText, QLatin1StringView("SOILNAI"));
    out.metric = isMetricJob(job_);

    if (!anchors_.hasCurrent())
        return false;
    // Nothing below moves or edits the anchor record, so its fields are read in place.
    const Value& family = anchors_.fieldRef(QStringLiteral("anchorfamily"));
    const Value& count = anchors_.fieldRef(QStringLiteral("leadconfiguration"));
    const Value& number = anchors_.fieldRef(QStringLiteral("leadconfigurex"));
    const Value& extension = anchors_.fieldRef(QStringLiteral("extensionlength"));
    // The caller's own helices in the list stand in for the anchor's configuration and length.
    out.listOnly = job_.helicesFromListOnly && job_.PLOTTINGGRAPH;
    const bool caller = out.listOnly && !out.soilNail;
    if (!out.soilNail && !caller && (family.isNull() || count.isNull()))
        return false;
    // The configuration key: helix count + 1 and configuration number + 1, written without blanks.
    out.key = numberToTextTrimmed(count.leadingNumber() + 1);
    out.userConfiguration = !caller && out.key.startsWith(QLatin1Char('7'));
    if (!out.soilNail && !out.userConfiguration && !caller && number.isNull())
        return false;
    if (!number.isNull())
        out.keyNumber = number.leadingNumber() + 1;
    if (!caller && (extension.isNull() || extension.leadingNumber() < 1))
        return false;

    const Value& installAngle = anchors_.fieldRef(QStringLiteral("installangle"));
    out.angleNull = installAngle.isNull();
    out.angle = installAngle.leadingNumber();
    Value datum = anchors_.field(QStringLiteral("datumdepth"));
    out.datum = LengthFromJobUnits(job_, datum);
    if (anchors_.fieldCount() > 21) {
        Value datumx = anchors_.field(QStringLiteral("datumx"));
        out.datumx = LengthFromJobUnits(job_, datumx);
    }
    Value ext = extension;
    out.extensionFeet = LengthFromJobUnits(job_, ext);
    Value correction(jobInfoField(job_, QStringLiteral("overburdencorrection")).leadingNumber());
    out.correction = LengthFromJobUnits(job_, correction);
    return true;
}

std::optional<Helix> CapacityCall::findHelix(double n)
{
    // While curves are plotted a catalogue configuration's helices come from the list: asked for every
    // helix of every point, so before anything else is made.
    if (!soilNail_ && !userConfiguration_ && job_.PLOTTINGGRAPH) {
        const double index = n - 1;
        if (index != std::floor(index) || index < 0 || index >= job_.LstLeadAR.size())
            return std::nullopt;
        const double diameter = leadListItems.head(job_.LstLeadAR, qsizetype(index));
        const double fromTip = leadListItems.tail(job_.LstLeadAR, qsizetype(index));
        if (diameter == 0)
            return std::nullopt;
        return Helix{diameter, fromTip};
    }
    Value D;
    Value e;
    if (soilNail_) {
        // Helix numbers start at 1; a number below would stand beyond the tip.
        if (n < 1)
            return std::nullopt;
        D = anchors_.field(QStringLiteral("cpwidth1"));
        const Value spacingField = anchors_.field(QStringLiteral("cpdistance1"));
        double spacing = 0;
        if (metric_)
            spacing = spacingField.isNull() ? kSoilNailSpacingMetricFeet : spacingField.leadingNumber() / kFootInMetres / 1000;
        else
            spacing = spacingField.isNull() ? kSoilNailSpacingInches / 12 : spacingField.leadingNumber() / 12;
        const double fromTip = (n - 1) * spacing;
        if (fromTip >= L_)
            return std::nullopt;
        e = Value(fromTip);
    } else if (userConfiguration_) {
        // The anchor's own helices 1 to 6; any other number names no field and so no helix.
        if (n != std::floor(n) || n < 1 || n > 6)
            return std::nullopt;
        const QString suffix = QString::number(int(n));
        D = anchors_.field(QStringLiteral("cpwidth") + suffix);
        const double distance = anchors_.field(QStringLiteral("cpdistance") + suffix).leadingNumber();
        e = Value(metric_ ? distance / kFootInMetres / 1000 : distance / 12);
    } else {
        return catalogueHelix(n);
    }
    if (D.isNull() || e.isNull() || D.leadingNumber() == 0)
        return std::nullopt;
    return Helix{D.leadingNumber(), e.leadingNumber()};
}

std::optional<Helix> CapacityCall::catalogueHelix(double n)
{
    data::Recordset& lead = job_.leadConfiguration();
    const int selectionField = requireField(lead, QStringLiteral("selection"));
    const int levelField = requireField(lead, QStringLiteral("menulevel"));
    const int numberField = requireField(lead, QStringLiteral("platenumber"));
    if (!keyComplete_) {
        if (keyNumber_)
            key_ += numberToTextTrimmed(*keyNumber_);
        keyComplete_ = true;
    }
    for (lead.moveFirst(); !lead.eof(); lead.moveNext()) {
        if (!lead.field(selectionField).isNull())
            continue;
        if (lead.field(levelField).toText().trimmed() != key_)
            continue;
        if (lead.field(numberField).leadingNumber() != n)
            continue;
        const Value D = lead.field(QStringLiteral("platewidth"));
        const Value fromEnd = lead.field(QStringLiteral("platefromend"));
        if (D.isNull() || fromEnd.isNull() || D.leadingNumber() == 0)
            return std::nullopt;
        return Helix{D.leadingNumber(), fromEnd.leadingNumber() / 12};
    }
    return std::nullopt;
}

PointTerms CapacityCall::evaluate(int k, double p, double Df, const std::optional<double>& qcap)
{
    PointTerms t;
    const double pk = p - k * Df;
    t.x = std::fabs(pk * cs_);
    t.z = d_ + pk * sn_;
    std::optional<double> q = overburden_(t.z, X0_ + t.x, k == 0 ? action_ : imaginaryAction_, angle_);
    if (qcap && *qcap > 0 && q && *q > *qcap)
        q = qcap;

    const LayerTerms layer = layerTerms();
    t.c = layer.c;
    t.Nc = layer.Nc;
    t.Nq = layer.Nq;

    t.hasOverburden = q.has_value();
    if (q) {
        t.q = *q;
        t.Qh = t.Nq * (t.q * area_) + t.c * (t.Nc * area_);
    }
    if (diagnostic_)
        showBox(k, t);
    return t;
}

void CapacityCall::showBox(int k, const PointTerms& t)
{
    platform::MessageService* messages = platform::services().messages;
    if (!messages)
        return;
    const QString head = k == 0 ? action_ + QStringLiteral("Qh1=  ")
                                : QStringLiteral("Qh%1=  ").arg(k + 1);
    const QString text = head + numberToText(t.Qh) + QStringLiteral("   AH=") + numberToText(area_)
                         + QStringLiteral("   NC=") + numberToText(t.Nc) + QStringLiteral("   C=")
                         + numberToText(t.c) + QStringLiteral("   Q=") + numberToText(t.q)
                         + QStringLiteral("    Nq=") + numberToText(t.Nq) + QStringLiteral("  PlateX=")
                         + numberToText(t.x) + QStringLiteral("   PlateDepth=") + numberToText(t.z);
    if (messages->show(text, platform::Buttons::OkCancel, platform::Icon::None) == platform::Answer::Cancel)
        diagnostic_ = false;
}

// The layer that soilq left current is the layer at the point. A job without layers has none: its points
// carry nothing.
LayerTerms CapacityCall::layerTerms()
{
    data::Recordset& layers = job_.soilLayers();
    const int position = layers.absolutePosition();
    if (position < 0)
        return LayerTerms{};
    if (layerCount_ < 0) {
        layerCount_ = layers.recordCount();
        if (layerCount_ > kFewLayers)
            moreLayers_.resize(size_t(layerCount_));
    }
    std::optional<LayerTerms>* slot = layerSlot(position);
    if (slot && *slot)
        return **slot;
    return readLayerTerms(layers, position, slot);
}

// The terms of a layer first met in this call. Out of line: most points lie in a layer met before.
LayerTerms CapacityCall::readLayerTerms(data::Recordset& layers, int position, std::optional<LayerTerms>* slot)
{
    // The numbers as stored are kept across calls while the layer rows stay the same; the cohesion as
    // converted is kept with the units (English or not) it was converted from.
    const bool keep = !layers.editing();
    if (keep && (storedLayers.revision != layers.revision() || storedLayers.rows.size() != size_t(layers.recordCount()))) {
        storedLayers.revision = layers.revision();
        storedLayers.rows.assign(size_t(layers.recordCount()), std::nullopt);
    }
    LayerTerms terms;
    if (keep && size_t(position) < storedLayers.rows.size() && storedLayers.rows[size_t(position)]) {
        StoredLayer& stored = *storedLayers.rows[size_t(position)];
        terms.phi = stored.phi;
        const bool notEnglish = isNotEnglishJob(job_);
        if (!stored.hasConverted || stored.convertedNotEnglish != notEnglish) {
            stored.convertedC = StressFromJobUnits(job_, stored.c);
            stored.convertedNotEnglish = notEnglish;
            stored.hasConverted = true;
        }
        terms.c = stored.convertedC;
        terms.Nc = stored.Nc;
        terms.Nq = stored.NqUsed;
    } else {
        StoredLayer stored;
        stored.phi = layers.field(QStringLiteral("phi")).leadingNumber();
        stored.c = layers.field(QStringLiteral("c")).leadingNumber();
        terms.phi = stored.phi;
        terms.c = StressFromJobUnits(job_, stored.c);
        stored.Nc = layers.field(QStringLiteral("NC")).leadingNumber();
        stored.Nq = layers.field(QStringLiteral("NQ")).leadingNumber();
        terms.Nc = stored.Nc;
        terms.Nq = stored.Nq;
        if (terms.Nq == 0 && terms.phi > 0)
            terms.Nq = 0.5 * std::pow(12 * terms.phi, terms.phi / 54);
        stored.NqUsed = terms.Nq;
        if (keep && size_t(position) < storedLayers.rows.size())
            storedLayers.rows[size_t(position)] = stored;
    }
    if (slot)
        *slot = terms;
    return terms;
}

std::optional<LayerTerms>* CapacityCall::layerSlot(int position)
{
    if (position >= layerCount_)
        return nullptr;
    return layerCount_ <= kFewLayers ? &fewLayers_[position] : &moreLayers_[size_t(position)];
}

// The helix strength of the anchor record as last looked up, with where the look-up left the series
// table: while the record and the series rows stand unchanged and the series table still stands where
// the look-up left it, a new look-up would give the same figure and leave the same record current.
struct KeptStrength {
    RowStamp anchor;
    RowStamp families;
    bool familiesAtEnd = false;
    double strength = 0;
};
thread_local std::optional<KeptStrength> keptStrength;

// The helix strength depends only on the anchor (or the user-load series), never on the helix, so it is
// looked up once per call; the AnchorFamily control ends on the series row all the same.
double CapacityCall::helixStrength()
{
    if (strength_)
        return *strength_;
    const data::Recordset& families = job_.anchorFamily();
    // The user-load search keeps its own figure; an edit in progress is always read anew.
    const bool keep = !job_.mainWindow.userLoadInUse && anchors_.hasCurrent() && !anchors_.editing() && !families.editing();
    if (keep && keptStrength && keptStrength->anchor == RowStamp::of(anchors_)
        && keptStrength->families == RowStamp::of(families) && keptStrength->familiesAtEnd == families.eof()) {
        strength_ = keptStrength->strength;
        return *strength_;
    }
    // The figure read from the rating's text is kept with that text: a search rates one series call
    // after call.
    struct Read {
        QString text;
        double figure = 0;
    };
    thread_local std::optional<Read> lastRead;
    const QString text = ultstrength(job_);
    if (!lastRead || lastRead->text != text)
        lastRead = Read{text, 1000 * leadingNumber(text)};
    double T = lastRead->figure;
    if (T < kLeastHelixStrength)
        T = kLeastHelixStrength;
    strength_ = T;
    if (keep)
        keptStrength = KeptStrength{RowStamp::of(anchors_), RowStamp::of(families), families.eof(), T};
    else
        keptStrength.reset();
    return *strength_;
}

} // namespace

bool helixArea(double diameter, double* area)
{
    struct Row {
        double inches;
        double millimetres;
        double area;
    };
    static constexpr Row table[] = {
        {6, 152, 0.19}, {8, 203, 0.34}, {10, 254, 0.53}, {12, 305, 0.77}, {14, 356, 1.05}, {16, 406, 1.38},
    };
    for (const Row& r : table) {
        if (diameter == r.inches || diameter == r.millimetres) {
            *area = r.area;
            return true;
        }
    }
    return false;
}

double anchorcapacity(JobContext& job, double XDEPTH, const QString& ACTION, double ReqAngle)
{
    CapacityCall call(job, ACTION);
    return call.run(XDEPTH, ReqAngle);
}

namespace {

// Whether both figures of an action come from one walk over its points, where the truncated figure
// only caps each helix's mean: a three-point action without PLATE or TRUNCATE.
bool sharesTruncated(const QString& ACTION)
{
    const QStringView mode = QStringView(ACTION).left(4);
    return (modeIs(mode, "TENS") || modeIs(mode, "COMP"))
           && !containsWord(ACTION, QLatin1StringView("PLATE")) && !containsWord(ACTION, QLatin1StringView("TRUNCATE"));
}

} // namespace

CurveCapacities anchorcurvecapacities(JobContext& job, double XDEPTH, const QString& ACTION, const QString& TORQUE,
                                      double ReqAngle)
{
    // The torque figure reads each helix at its own point, which the three-point walk reads first; the
    // overburden there depends on the action only in tieback jobs.
    const bool singleTorque = modeIs(QStringView(TORQUE).left(4), "SING")
                              && containsWord(TORQUE, QLatin1StringView("TORQUE"))
                              && !containsWord(TORQUE, QLatin1StringView("PLATE"));
    if (singleTorque && !job.istieback && sharesTruncated(ACTION)) {
        CurveCapacities all;
        CapacityCall call(job, ACTION);
        call.alsoTruncated(&all.truncated);
        call.alsoTorque(&all.torque);
        all.full = call.run(XDEPTH, ReqAngle);
        if (!call.declined())
            return all;
    }
    const CapacityPair both = anchorcapacities(job, XDEPTH, ACTION, ReqAngle);
    return {both.full, both.truncated, anchorcapacity(job, XDEPTH, TORQUE, ReqAngle)};
}

CapacityPair anchorcapacities(JobContext& job, double XDEPTH, const QString& ACTION, double ReqAngle)
{
    if (sharesTruncated(ACTION)) {
        // Both figures come from the same points; only the cap on each helix's mean differs.
        CapacityPair both;
        CapacityCall call(job, ACTION);
        call.alsoTruncated(&both.truncated);
        both.full = call.run(XDEPTH, ReqAngle);
        if (!call.declined())
            return both;
    }
    CapacityPair both;
    both.full = anchorcapacity(job, XDEPTH, ACTION, ReqAngle);
    both.truncated = anchorcapacity(job, XDEPTH, ACTION + QStringLiteral(" TRUNCATE"), ReqAngle);
    return both;
}

} // namespace dorvik::engine
