/*
 * Selections cascade from series to helix to spacing: a series click resets the helix to the
 * smaller one, and a helix click resets the spacing to a default. Restoring a job therefore
 * follows that order and applies the stored spacing last. Typed values go through setBox, which
 * checks them and writes JobInfo; the layout then reads the boxes and options and fills the
 * Anchors rows. These methods share the recordsets' current row, so moving it in one affects the
 * next.
 */
#include "configure/soilnailmodel.h"

#include "configure/configuremodel.h"
#include "engine/module1.h"
#include "engine/ratings.h"

#include <cmath>

namespace dorvik::configure {

namespace {

// Writes to the row the anchors stand on and moves to the first only when they stand on none, so
// the set must be left on the first anchor beforehand. With no anchors nothing is stored.
void storeOnFirstAnchor(engine::JobContext& job, const QString& field, const Value& value)
{
    data::Recordset& anchors = job.anchors();
    if (!anchors.hasCurrent())
        anchors.moveFirst();
    if (anchors.hasCurrent())
        anchors.setAndUpdate(field, value);
}

bool isWhole(double x)
{
    return std::abs(x - std::round(x)) < 1e-9;
}

} // namespace

SoilNailModel::SoilNailModel(engine::JobContext& job) : job_(job)
{
    for (int i = 0; i < OptFamily.size(); ++i) {
        OptFamily[i].caption = seriesCaption(i);
        OptFamily[i].visible = isWallSeries(i);
    }
    OptPlateDiameter[0].caption = QStringLiteral("6\"");
    OptPlateDiameter[1].caption = QStringLiteral("8\"");
    OptPlateSpacing[0].caption = QStringLiteral("24\" ");
    OptPlateSpacing[1].caption = QStringLiteral("29\"");
    // The handlers hold this object's address, so the model must stay where it was built. Spacing
    // has no handler: selecting one changes only the selection.
    OptFamily.setHandler([this](int i) { OptFamily_Click(i); });
    OptPlateDiameter.setHandler([this](int i) { OptPlateDiameter_Click(i); });
}

QString SoilNailModel::fieldOf(Box box)
{
    switch (box) {
    case WallHeight: return QStringLiteral("SoilNailWallHeight");
    case Spacing: return QStringLiteral("SoilNailSpacing");
    case Distance: return QStringLiteral("SoilNailDistance");
    case Length: return QStringLiteral("SoilNailLength");
    case InstallAngle: return QStringLiteral("SoilNailInstallAngle");
    }
    return QString();
}

void SoilNailModel::open()
{
    // Must be known before any option is selected, since the click handlers choose their captions
    // by it.
    metric = engine::isMetricJob(job_);
    LblMetricVisible = metric;
    for (int b = WallHeight; b <= InstallAngle; ++b) {
        const Value v = engine::jobInfoField(job_, fieldOf(Box(b)));
        boxes[size_t(b)] = v.isNull() ? QString() : v.toText();
    }

    data::Recordset& anchors = job_.anchors();
    anchors.moveFirst();
    if (!anchors.hasCurrent())
        return;
    const Value stored = anchors.field(QStringLiteral("anchorfamily"));
    int series = stored.isNull() ? 0 : int(stored.leadingNumber());
    // A fractional or unlisted series becomes 0: a stored 7.5 truncates to 7, which is a wall
    // series, but 7 differs from 7.5.
    if (!isWallSeries(series) || stored.leadingNumber() != series)
        series = 0;
    anchors.setAndUpdate(QStringLiteral("anchorfamily"), Value(series));
    // A newly selected series resets helix and spacing through the handlers, so the stored width
    // and spacing are applied after it.
    OptFamily.select(series);

    const Value width = anchors.field(QStringLiteral("cpwidth1"));
    const Value spacing = anchors.field(QStringLiteral("cpdistance1"));
    const double d = spacing.isNull() ? 0 : spacing.leadingNumber();
    if (metric) {
        OptPlateDiameter[0].caption = QStringLiteral("152mm");
        OptPlateDiameter[1].caption = QStringLiteral("203mm");
        OptPlateSpacing[1].caption = QStringLiteral("736mm");
        const double w = width.isNull() ? 203 : width.leadingNumber();
        if (w == 152) {
            OptPlateSpacing[0].caption = QStringLiteral("508mm");
            OptPlateDiameter.select(0);
            // The option captioned 736mm is stored as 762, so both numbers select it. This must
            // follow the helix selection, whose handler sets a default spacing.
            OptPlateSpacing.select(d == 736 || d == 762 ? 1 : 0);
        } else {
            OptPlateSpacing[0].caption = QStringLiteral("609mm");
            OptPlateDiameter.select(1);
            OptPlateSpacing.select(d == 609 ? 0 : 1);
        }
    } else {
        const double w = width.isNull() ? 8 : width.leadingNumber();
        if (w == 6) {
            OptPlateSpacing[0].caption = QStringLiteral("20\" ");
            OptPlateDiameter.select(0);
            OptPlateSpacing.select(d == 29 || d == 30 ? 1 : 0);
        } else {
            OptPlateDiameter.select(1);
            OptPlateSpacing.select(d == 24 ? 0 : 1);
        }
    }
}

std::optional<QString> SoilNailModel::setBox(Box box, const QString& text)
{
    if (!text.trimmed().isEmpty()) {
        const bool angle = box == InstallAngle;
        const double largest = angle ? 90 : metric ? engine::kLongestAnchorFeet * engine::kFootInMetres
                                                   : engine::kLongestAnchorFeet;
        const QString t = text.trimmed();
        // leadingNumber reads a text without digits as 0, so the start is checked here: "-.5"
        // passes, "abc" does not.
        qsizetype i = t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')) ? 1 : 0;
        if (i < t.size() && t[i] == QLatin1Char('.'))
            ++i;
        const bool number = i < t.size() && t[i].isDigit();
        // A number too large for a double comes back as an infinity and fails the limit instead of
        // throwing.
        if (!number || !(std::fabs(typedLeadingNumber(text)) <= largest))
            return QStringLiteral("\"%1\" is not a valid %2. Please enter a number from -%3 to %3 %4.")
                .arg(textForMessage(text), angle ? QStringLiteral("angle") : QStringLiteral("length"),
                     numberToTextTrimmed(largest),
                     angle ? QStringLiteral("degrees") : metric ? QStringLiteral("m") : QStringLiteral("ft"));
    }
    boxes[size_t(box)] = text;
    data::Recordset& info = job_.jobInfo();
    if (!info.hasCurrent())
        info.moveFirst();
    if (!info.hasCurrent())
        return std::nullopt;
    info.setAndUpdate(fieldOf(box), text.trimmed().isEmpty() ? Value::null() : Value(leadingNumber(text)));
    return std::nullopt;
}

void SoilNailModel::OptFamily_Click(int Index)
{
    storeOnFirstAnchor(job_, QStringLiteral("anchorfamily"), Value(Index));
    // Runs the helix handler even when option 0 is already selected, because the default spacing
    // depends on the series.
    OptPlateDiameter.selectAndRun(0);
}

void SoilNailModel::OptPlateDiameter_Click(int Index)
{
    if (metric)
        OptPlateSpacing[0].caption = Index == 0 ? QStringLiteral("508mm") : QStringLiteral("609mm");
    else
        OptPlateSpacing[0].caption = Index == 0 ? QStringLiteral("20\" ") : QStringLiteral("24\" ");
    OptPlateSpacing.select(OptFamily.isSelected(7) || OptFamily.isSelected(8) ? 0 : 1);
}

// Reads the number from the caption, then replaces the larger option's 29 or 736 by the 30 or 762
// the layout stores. No selection gives 0, which must not be used as a divisor.
double SoilNailModel::spacingCaptionNumber() const
{
    const int selected = OptPlateSpacing.selected();
    if (selected < 0)
        return 0;
    const double s = leadingNumber(OptPlateSpacing[selected].caption.left(metric ? 3 : 2));
    if (!metric && s == 29)
        return 30;
    if (metric && s == 736)
        return 762;
    return s;
}

void SoilNailModel::TxtLength_Validate()
{
    const QString& text = boxes[Length];
    const double s = spacingCaptionNumber();
    if (s <= 0)
        return;
    if (metric) {
        double L = 1000 * leadingNumber(text);
        // For 5 m at 762 mm, six spacings fit, 4572 mm, and rounding up to a tenth gives 4.6 m. A
        // second pass still counts six, where 4.5 m would drop to five.
        L = std::floor(L / s) * s;
        setBox(Length, numberToTextTrimmed(std::floor(L / 100 + 0.99) / 10));
        return;
    }
    // The spacing in feet to one decimal: 30 in gives 2.5, 20 in gives 1.7. A 16 ft length holds
    // six of 2.5 and becomes 15.
    const double sf = std::floor(10 * s / 12 + 0.5) / 10;
    const double L = leadingNumber(text);
    if (!isWhole(L / sf))
        setBox(Length, numberToTextTrimmed(std::floor(L / sf) * sf));
}

bool SoilNailModel::cmdSave_Click()
{
    // The layout starts at this depth, so a blank becomes 0, even when the check below then stops
    // the layout.
    if (boxes[Distance].trimmed().isEmpty())
        setBox(Distance, QStringLiteral("0"));
    if (boxes[WallHeight].trimmed().isEmpty() || boxes[Spacing].trimmed().isEmpty())
        return false;
    const bool larger = OptPlateDiameter.isSelected(1);
    const double diameter = metric ? (larger ? 203 : 152) : (larger ? 8 : 6);
    const double helixSpacing = OptPlateSpacing.isSelected(0)
                                    ? leadingNumber(OptPlateSpacing[0].caption.left(metric ? 3 : 2))
                                    : (metric ? 762 : 30);

    data::Recordset& anchors = job_.anchors();
    anchors.moveFirst();
    if (!anchors.hasCurrent())
        return true;
    const Value series = anchors.field(QStringLiteral("anchorfamily"));
    const double top = leadingNumber(boxes[Distance]);
    const double step = leadingNumber(boxes[Spacing]);
    const double height = leadingNumber(boxes[WallHeight]);
    const double angle = leadingNumber(boxes[InstallAngle]);
    const double length = leadingNumber(boxes[Length]);
    const bool hasDatumX = anchors.hasField(QStringLiteral("datumx"));
    const bool gradeEighty = engine::currentSeries(job_) == QLatin1String("WJ 5");
    // Distance 2, spacing 5 and height 14 give rows at 2, 7 and 12. A negative spacing counts
    // downwards; a zero spacing that starts within the height ends only when the anchors run out.
    for (double depth = top; step >= 0 ? depth <= height : depth >= height; depth += step) {
        anchors.edit();
        anchors.setField(QStringLiteral("anchorfamily"), series);
        anchors.setField(QStringLiteral("installangle"), Value(angle));
        anchors.setField(QStringLiteral("extensionlength"), Value(length));
        anchors.setField(QStringLiteral("datumdepth"), Value(depth));
        if (hasDatumX)
            anchors.setField(QStringLiteral("datumx"), Value(0));
        anchors.setField(QStringLiteral("cpwidth1"), Value(diameter));
        anchors.setField(QStringLiteral("cpdistance1"), Value(helixSpacing));
        if (gradeEighty)
            anchors.setField(QStringLiteral("plategrade"), Value(1));
        anchors.update();
        anchors.moveNext();
        if (anchors.eof())
            break;
    }
    // Continues after the last row laid out; when the loop above wrote none, this zeroes the
    // length of all anchors.
    for (; !anchors.eof(); anchors.moveNext())
        anchors.setAndUpdate(QStringLiteral("extensionlength"), Value(0));
    // The set has run past its end here, and storeOnFirstAnchor writes to whichever row is
    // current.
    anchors.moveFirst();
    return true;
}

} // namespace dorvik::configure
