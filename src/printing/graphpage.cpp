#include "printing/graphpage.h"

#include "printing/logo.h"

#include "engine/module1.h"
#include "engine/ratings.h"
#include "graphic/curves.h"
#include "graphic/graphscale.h"
#include "run/graphview.h"
#include "run/resulttable.h"
#include "run/tabletext.h"

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace dorvik::printing {

using engine::JobContext;

namespace {

constexpr double kLeftEdge = 1240;
constexpr double kRightRuler = 8040;
constexpr double kStripLeft = 8300;
constexpr double kStripWidth = 100;
constexpr double kRulerFloor = 13700;
constexpr double kMostGridHeight = 10000;
// The legend rows at the foot of the page: texts from X 700, pen samples from X 2000 or 2100, the
// logo from X 7056.
constexpr double kLegendLeft = 700;
constexpr double kUltimateSampleLeft = 2000;
constexpr double kLegendSampleLeft = 2100;
constexpr double kLegendRestLeft = 2600;
constexpr double kLogoLeft = 7056;
constexpr double kLegendRight = kLogoLeft - 80;
constexpr double kLegendGap = 60;
// The smallest a fitted text gets: a legend line that has no other way to keep its room, and a scale
// figure, which is read off the page and gives way to its neighbours instead (every other one left out).
constexpr double kLeastLegendPoints = 4;
constexpr double kLeastNumberPoints = 6;
constexpr double kScaleNumberGap = 40;
constexpr double kAxisLength = 2500;
const QColor kRed(255, 0, 0);
const QColor kCyan(0, 255, 255);

Value jobField(JobContext& job, const char* name)
{
    return engine::jobInfoField(job, QString::fromLatin1(name));
}

Value anchorField(JobContext& job, const char* name)
{
    data::Recordset& a = job.anchors();
    return a.hasCurrent() ? a.field(QString::fromLatin1(name)) : Value::null();
}

QString textOf(const Value& v)
{
    return v.isNull() ? QString() : v.toText();
}

bool soilNailJob(JobContext& job)
{
    return textOf(jobField(job, "anchortype")).left(7).toUpper() == QLatin1String("SOILNAI");
}

QString unitWord(JobContext& job)
{
    return engine::isMetricJob(job) ? QStringLiteral("m") : QStringLiteral("ft");
}

// The code of a stored mode or method: a whole number, or nothing when the text is not one.
std::optional<double> codeOf(const Value& v)
{
    if (v.isNull())
        return std::nullopt;
    double x = 0;
    if (!isWhollyNumber(v.toText().trimmed(), &x))
        return std::nullopt;
    return x;
}

struct Mode {
    QString text = QStringLiteral(" ");
    bool friction = false;
};

Mode modeOf(const Value& calculate)
{
    const auto code = codeOf(calculate);
    if (code && *code == 0)
        return {QStringLiteral("Bearing Only"), false};
    if (code && *code == 1)
        return {QStringLiteral("Friction  Only"), true};
    if (code && *code == 2)
        return {QStringLiteral("Bearing & Friction"), true};
    return {};
}

QString configurationText(JobContext& job, const GraphPageOptions& o)
{
    const Value count = anchorField(job, "leadconfiguration");
    const Value number = anchorField(job, "leadconfigurex");
    if (count.isNull() || number.isNull())
        return QString();
    if (count.leadingNumber() == 6) {
        QString text = QStringLiteral("User Configuration: ");
        for (int i = 1; i <= 6; ++i) {
            const Value w = anchorField(job, QStringLiteral("cpwidth%1").arg(i).toLatin1().constData());
            if (!w.isNull())
                text += w.toText().trimmed() + QLatin1Char(' ');
        }
        return text;
    }
    if (soilNailJob(job))
        return QStringLiteral("    Config: Soil Nail");
    const QString word = o.getconfigword ? o.getconfigword(count, number) : QString();
    return QStringLiteral("Helices:") + numberToText(count.leadingNumber() + 1) + QStringLiteral("    Config: ") + word;
}

QString typeWord(JobContext& job)
{
    const QString t = textOf(jobField(job, "anchortype")).trimmed();
    return t.left(1).toUpper() + t.mid(1).toLower();
}

QString waterText(JobContext& job)
{
    const Value w = jobField(job, "watertable");
    const QString stored = w.isNull() ? QStringLiteral("None") : w.toText();
    if (stored.left(1).toUpper() == QLatin1String("N"))
        return stored;
    return run::oneDecimalText(w.leadingNumber()) + QLatin1Char(' ') + unitWord(job);
}

// The page was laid out for the narrow 6-point serif of the printers it was first drawn on; the fonts
// here run wider, so where a text has a fixed room (before a pen sample, before the logo, between two
// scale numbers) the size steps down by half points, to `least` at most, until every text fits. The
// page's size comes back when the fitted texts are printed.
class FittedFont {
public:
    FittedFont(PrintPage& page, const std::vector<std::pair<QString, double>>& textsAndRoom, double least)
        : page_(page), size_(page.fontSize()), textsAndRoom_(textsAndRoom)
    {
        while (!fits() && page.fontSize() - 0.5 >= least)
            page.setFontSize(page.fontSize() - 0.5);
    }
    ~FittedFont() { page_.setFontSize(size_); }
    FittedFont(const FittedFont&) = delete;
    FittedFont& operator=(const FittedFont&) = delete;

    // Whether every text fits its room in the size reached.
    bool fits() const
    {
        return std::all_of(textsAndRoom_.begin(), textsAndRoom_.end(),
                           [&](const auto& t) { return page_.textWidth(t.first) <= t.second; });
    }

private:
    PrintPage& page_;
    const double size_;
    const std::vector<std::pair<QString, double>> textsAndRoom_;
};

// Prints a curve set's series name at (x, y). The same name already standing there is not printed
// again; a name that would run into another text moves down a line at a time until it stands clear.
void printNameApart(PrintPage& page, const QString& name, double x, double y)
{
    constexpr int kMostLines = 16;
    const double width = page.textWidth(name);
    const double height = page.lineHeight();
    // A text printed earlier: its advance, and a line of its font (20 twips a point, lines 1.15 em apart).
    auto textRect = [](const PrintOp& op) { return QRectF(op.from, QSizeF(op.width, op.fontSize * 20 * 1.15)); };
    for (int line = 0; line < kMostLines; ++line, y += height) {
        const QRectF wanted(x, y, width, height);
        bool clear = true;
        for (const PrintOp& op : page.ops()) {
            if (op.kind != PrintOp::Kind::Text || !textRect(op).intersects(wanted))
                continue;
            if (op.text == name && op.from == QPointF(x, y))
                return;
            clear = false;
            break;
        }
        if (clear)
            break;
    }
    page.CurrentX = x;
    page.CurrentY = y;
    page.print(name, true);
}

// Display units of the ruler: twips per unit and the units counted.
double displayUnitInJobUnits(JobContext& job)
{
    return engine::LengthDisplayToJob(job, 1.0);
}

} // namespace

double pageTwipsPerJobUnit(document::JobDocument& doc)
{
    // The window's factor is already twips per job length unit (a metric job's is per metre): the
    // page shows the depth the screen shows, on the screen's scale.
    return doc.factor;
}

void pageheadergraph(PrintPage& page, document::JobDocument& doc, const QString& ACTION, const GraphPageOptions& o)
{
    JobContext& job = doc.job;
    const bool shotgun = ACTION.contains(QLatin1String("SHOTGUN"));
    const QString unit = unitWord(job);
    const QString type = typeWord(job);
    const QString series = engine::currentSeries(job);
    const QString config = configurationText(job, o);
    const Mode mode = modeOf(anchorField(job, "calculate"));
    const QString method = mode.friction ? run::methodName(anchorField(job, "method")) : QStringLiteral(" ");
    const double n = shotgun ? leadingNumber(ACTION.mid(15, 1)) : anchorField(job, "anchornumber").leadingNumber();
    const double angle = (shotgun && o.shotgunTrials && o.shotgunTrials->hasCurrent()
                              ? o.shotgunTrials->field(QStringLiteral("installangle"))
                              : anchorField(job, "installangle"))
                             .leadingNumber();

    if (ACTION.contains(QLatin1String("LEGEND"))) {
        // The anchor's name before its pen sample (X 2100 to 2500, drawn by the curve set), the rest after it.
        const QString title = QStringLiteral("Helix Capacity Anchor #") + numberToText(n);
        const QString named = series + QStringLiteral("   ") + config;
        const QString placed = QStringLiteral("   Angle:") + run::oneDecimalText(angle) + QStringLiteral("    Datum Depth:")
                               + run::oneDecimalText(anchorField(job, "datumdepth").leadingNumber()) + QLatin1Char(' ')
                               + unit + QStringLiteral("   Length:")
                               + run::oneDecimalText(anchorField(job, "extensionlength").leadingNumber())
                               + QLatin1Char(' ') + unit;
        const FittedFont fitted(page,
                                {{title, kLegendSampleLeft - kLegendGap - kLegendLeft}, {named + placed, kLegendRight - kLegendRestLeft}},
                                kLeastLegendPoints);
        page.CurrentX = kLegendLeft;
        page.CurrentY = 14000 + 150 * (n - 1);
        page.print(title, false);
        page.CurrentX = kLegendRestLeft;
        page.print(named, false);
        page.print(placed, true);
        return;
    }

    page.setFontName(QStringLiteral("Arial"));
    page.setFontSize(10);
    page.CurrentX = 700;
    page.CurrentY = 1100;
    page.print(QStringLiteral("Job Name: "), false);
    page.CurrentY += 20;
    page.setFontSize(8);
    page.print(textOf(jobField(job, "jobname")), true);
    page.newLine();
    page.setFontSize(10);
    page.CurrentX = 700;
    const double numberY = page.CurrentY;
    page.print(QStringLiteral("Job Number: "), false);
    page.CurrentY = numberY + 20;
    page.print(textOf(jobField(job, "jobnumber")), true);
    page.newLine();
    page.CurrentX = 700;
    page.print(QStringLiteral("Boring No: "), false);
    page.print(textOf(jobField(job, "boringno")), false);
    page.CurrentX = 3010;
    page.print(QStringLiteral("Water Table Depth: ") + waterText(job), true);
    page.CurrentX = 700;
    if (mode.friction)
        page.print(QStringLiteral("Pile Type: ") + textOf(anchorField(job, "frictionmaterial")), true);
    else
        page.newLine();
    page.CurrentX = 700;
    page.print(QStringLiteral("Application: ") + type + QStringLiteral("   ") + mode.text + QStringLiteral("   "), true);
    page.CurrentX = 700;
    if (mode.friction)
        page.print(QStringLiteral("Friction Anaylsis Method: ") + method, false);
    page.CurrentX = 6960;
    page.CurrentY = 1100;
    page.print(job.controls.JobInfo.databaseName(), true);
    page.CurrentX = 6960;
    const QDateTime now = QDateTime::currentDateTime();
    page.print(QLocale::system().toString(now.date(), QLocale::ShortFormat) + QStringLiteral("   ")
                   + QLocale::system().toString(now.time(), QLocale::ShortFormat),
               true);
    if (!ACTION.isEmpty() && !ACTION.contains(QLatin1String("STANDARD")))
        return;
    auto line = [&page](const QString& text) {
        page.CurrentX = 6960;
        page.print(text, true);
    };
    line((type == QLatin1String("Compression") ? QStringLiteral("Pile #") : QStringLiteral("Anchor #"))
         + numberToText(anchorField(job, "anchornumber").leadingNumber()));
    line(QStringLiteral("Product Series:") + series);
    line(config);
    line(QStringLiteral("Angle:") + run::oneDecimalText(angle));
    line(QStringLiteral("Datum Depth:") + run::oneDecimalText(anchorField(job, "datumdepth").leadingNumber())
         + QLatin1Char(' ') + unit);
    line(QStringLiteral("Length:") + run::oneDecimalText(anchorField(job, "extensionlength").leadingNumber())
         + QLatin1Char(' ') + unit);
    page.newLine();
    page.newLine();
}

double drawGraphFrame(PrintPage& page, document::JobDocument& doc, const GraphPageOptions& o)
{
    JobContext& job = doc.job;
    const bool metric = job.mainWindow.displayMetric;

    // 1, 2. Captions.
    page.setFontSize(10);
    page.setFontBold(true);
    page.CurrentY = kGraphTop - 260;
    page.CurrentX = 1200;
    page.print(metric ? QStringLiteral("Capacity  (kN)") : QStringLiteral("Capacity  (kips)"), false);
    page.CurrentX = kLeftEdge + 4000;
    page.print(metric ? QStringLiteral("Torque  (kN-m)") : QStringLiteral("Torque  (ft-kips)"), true);
    page.CurrentY = kGraphTop + 700;
    for (const char* letter : {"D", "e", "p", "t", "h"}) {
        page.CurrentX = 700;
        page.print(QString::fromLatin1(letter), true);
    }
    page.newLine();
    page.CurrentX = 700;
    page.print(metric ? QStringLiteral("(m)") : QStringLiteral("ft"), true);
    page.setFont(QStringLiteral("MS Serif"), 6, true);

    // 4. Soil strip: the soil column's pictures, as high as on the screen (the curves' depth scale).
    const double p = pageTwipsPerJobUnit(doc);
    double y = kGraphTop;
    for (int i = 1; i < doc.picture.imageCount(QStringLiteral("Soilbmp")) && y < kPageFloor; ++i) {
        const document::PictureImage& img = doc.picture.image(QStringLiteral("Soilbmp"), i);
        if (!img.visible)
            continue;
        double h = img.height;
        page.line(kStripLeft, y, kStripLeft + kStripWidth, y, QColor(0, 0, 0));
        if (y + h > kPageFloor)
            h = kPageFloor - y;
        page.picture(img.file.isEmpty() ? QImage() : QImage(img.file), QRectF(kStripLeft, y, kStripWidth, h));
        y += h;
    }
    const double stripBottom = y;

    // 5 to 8. The two axes on the page's scale.
    const double m = graphic::graphscalemultiplier(o.maxac);
    const int step = o.maxac > 500 ? 5 : 1;
    const int N = int(std::lround(25 / m));
    const double H = std::min(kMostGridHeight, p * engine::depthShownWithinLimits(jobField(job, "depthshown"),
                                                                                  engine::isMetricJob(job)));
    auto ticks = [&](double origin, bool gridFirst) {
        for (int i = 0; i <= N; i += step) {
            const double x = origin + 100 * m * i;
            const bool major = (i / step) % 5 == 0;
            if (o.outputGridLines && gridFirst && !major)
                page.line(x, kGraphTop, x, kGraphTop + H, kCyan);
            page.line(x, kGraphTop, x, kGraphTop + (major ? 100 : 40), QColor(0, 0, 0));
            if (o.outputGridLines && !(gridFirst && !major))
                page.line(x, kGraphTop, x, kGraphTop + H, kCyan);
        }
    };
    // The scale numbers; on a close scale their font steps down so that neighbours stay apart, and
    // where 6 points are still too wide every other number is left out, as often as needed, counting
    // back from the last, so that the full scale keeps its figure.
    auto numbers = [&](double left, std::vector<int> at, auto text) {
        for (;;) {
            QStringList texts;
            int closest = N;
            for (size_t j = 0; j < at.size(); ++j) {
                texts << text(at[j]);
                if (j > 0)
                    closest = std::min(closest, at[j] - at[j - 1]);
            }
            std::vector<std::pair<QString, double>> room;
            for (const QString& t : texts)
                room.emplace_back(t, 100 * m * closest - kScaleNumberGap);
            const FittedFont fitted(page, room, kLeastNumberPoints);
            if (!fitted.fits() && at.size() > 1) {
                std::vector<int> kept;
                for (size_t j = at.size() % 2 == 0 ? 1 : 0; j < at.size(); j += 2)
                    kept.push_back(at[j]);
                at = std::move(kept);
                continue;
            }
            for (size_t j = 0; j < at.size(); ++j) {
                page.CurrentY = 3430;
                page.CurrentX = left + 100 * m * at[j];
                page.print(texts.at(qsizetype(j)), true);
            }
            return;
        }
    };
    ticks(kCapacityOrigin, false);
    std::vector<int> capacityNumbers;
    for (int i = 1; i <= N; ++i)
        if ((i % step == 0 && (i / step) % 5 == 0) || (o.maxac < 50 && i % step == 0))
            capacityNumbers.push_back(i);
    numbers(kCapacityOrigin - 70, capacityNumbers, [](int i) { return numberToText(10.0 * i); });
    ticks(kTorqueOrigin, true);
    std::vector<int> torqueNumbers;
    for (int i = 1; i <= N; ++i)
        if (o.maxac < 50 || (i % step == 0 && (i / step) % 5 == 0))
            torqueNumbers.push_back(i);
    numbers(kTorqueOrigin - 110, torqueNumbers, [](int i) { return numberToText(i); });

    // 9, 10. Depth rulers in display units, on the curves' depth scale.
    const double s = p * displayUnitInJobUnits(job);
    double E = engine::LengthJobToDisplay(job, engine::depthShownWithinLimits(jobField(job, "depthshown"),
                                                                               engine::isMetricJob(job)));
    if (soilNailJob(job))
        E -= metric ? 10 : 30;
    // Ticks and numbers end above the legend rows at the foot of the page.
    for (int i = 0; i <= E - 1; ++i) {
        const double yi = kGraphTop + 20 + s * i;
        if (yi > kRulerFloor)
            break;
        if (i % 5 == 0) {
            page.line(1180, yi, 1280, yi, QColor(0, 0, 0));
            if (o.outputGridLines)
                page.line(1180, yi, 3980, yi, kCyan);
            page.line(kRightRuler, yi, kRightRuler + 120, yi, QColor(0, 0, 0));
            if (o.outputGridLines)
                page.line(5340, yi, 8160, yi, kCyan);
        } else {
            if (o.outputGridLines && metric)
                page.line(1180, yi, 3980, yi, kCyan);
            page.line(1180, yi, 1220, yi, QColor(0, 0, 0));
            if (o.outputGridLines && metric)
                page.line(5340, yi, 8160, yi, kCyan);
            page.line(kRightRuler, yi, kRightRuler + 40, yi, QColor(0, 0, 0));
        }
    }
    for (int i = 5; i <= E - 1; i += 5) {
        const double yi = kGraphTop - 80 + s * i;
        if (yi + page.lineHeight() > kRulerFloor)
            break;
        page.CurrentY = yi;
        page.CurrentX = 1175;
        page.print(numberToText(i), false);
        page.CurrentX = 8075;
        page.print(numberToText(i), true);
    }
    page.setFontBold(false);
    return stripBottom;
}

QColor curveColour(int n, bool colour)
{
    return colour ? run::multiGraphColour(n) : QColor(0, 0, 0);
}

Qt::PenStyle curveStyle(int n, bool colour)
{
    static const std::array<Qt::PenStyle, 8> styles{Qt::SolidLine,   Qt::DashLine, Qt::DotLine,    Qt::DashDotLine,
                                                    Qt::DashDotDotLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    return colour ? Qt::SolidLine : styles.at(size_t(std::clamp(n, 1, 8) - 1));
}

void drawCurveSet(PrintPage& page, document::JobDocument& doc, const GraphPageOptions& o, int n, double stripBottom)
{
    JobContext& job = doc.job;
    const QColor pen = curveColour(n, o.colour);
    data::Recordset* trial = o.shotgunTrials && o.shotgunTrials->hasCurrent() ? o.shotgunTrials : nullptr;
    const double d0 = (trial ? trial->field(QStringLiteral("datumdepth")) : anchorField(job, "datumdepth")).leadingNumber();
    const double p = pageTwipsPerJobUnit(doc);
    const double m = graphic::graphscalemultiplier(o.maxac);
    const int copies = o.colour ? 1 : 4; // plain printing thickens a line by three copies, 5 twips apart

    // Each line within its frame: a figure past the end of its axis stops at the axis' end, and no curve
    // runs below the depth ruler into the legend.
    auto drawn = [&](double x1, double y1, double x2, double y2, const QColor& c, const std::optional<QRectF>& frame) {
        for (int k = 0; k < copies; ++k) {
            QPointF a(x1 + 5 * k, y1);
            QPointF b(x2 + 5 * k, y2);
            if (!frame || graphic::clipToFrame(a, b, *frame))
                page.line(a.x(), a.y(), b.x(), b.y(), c);
        }
    };
    auto frameOf = [](double origin) {
        return QRectF(QPointF(origin, kGraphTop), QPointF(origin + kAxisLength + 3 * 5, kRulerFloor));
    };
    const QRectF capacityFrame = frameOf(kCapacityOrigin);
    const QRectF torqueFrame = frameOf(kTorqueOrigin);

    // The torque-rating marker of the series.
    if (!o.multiGraph) {
        Value rated = engine::TorqueStrength(job);
        const double x = kTorqueOrigin + m * engine::TorqueToDisplayUnits(job, rated).leadingNumber() / 10;
        drawn(x, kGraphTop + p * d0, x, stripBottom, kRed, std::nullopt);
        printNameApart(page, engine::currentSeries(job), x + 20, 5000);
    }

    // The three curves, read from the run's lists, on the page's axes.
    const graphic::DepthAxis depth{kGraphTop, p};
    auto curve = [&](const QStringList& list, graphic::CurveKind kind, const graphic::CurveAxis& axis, const QColor& c,
                     const QRectF& frame) {
        std::vector<double> depths, values;
        for (qsizetype i = 0; i < list.size(); ++i) {
            depths.push_back(d0 + double(i));
            values.push_back(leadingNumber(list.at(i)));
        }
        const auto points = graphic::curvePolyline(job, kind, axis, depth, depths, values);
        for (std::size_t i = 1; i < points.size() && points[i - 1].y() <= frame.bottom(); ++i)
            drawn(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y(), c, frame);
    };
    const graphic::CurveAxis capacityAxis{kCapacityOrigin, kCapacityOrigin, 10 * m};
    // The torque curve starts on its own axis, as the capacity curves start on theirs.
    const graphic::CurveAxis torqueAxis{kTorqueOrigin, kTorqueOrigin, 100 * m};
    curve(doc.LstGraphCap, graphic::CurveKind::Capacity, capacityAxis, kRed, capacityFrame);
    curve(doc.LstGraphTrunk, graphic::CurveKind::Capacity, capacityAxis, pen, capacityFrame);
    curve(doc.LstGraphTorq, graphic::CurveKind::Torque, torqueAxis, pen, torqueFrame);
    doc.PLOTTINGGRAPH = false;

    // Legend line and its pen sample.
    page.ForeColor = pen;
    pageheadergraph(page, doc, o.shotgunTrials ? QStringLiteral("LEGEND SHOTGUN ") + QString::number(n) : QStringLiteral("LEGEND"), o);
    const double r = o.shotgunTrials ? n : anchorField(job, "anchornumber").leadingNumber();
    const double y = 14100 + 150 * (r - 1);
    page.line(kLegendSampleLeft, y, kLegendSampleLeft + 400, y, pen);
}

void drawPageFoot(PrintPage& page, const QImage& logo)
{
    page.setDrawWidth(1);
    page.setDrawStyle(Qt::SolidLine);
    page.CurrentY = 13850;
    page.CurrentX = kLegendLeft;
    page.ForeColor = kRed;
    const QString ultimate = QStringLiteral("Theoretical Ult. Capacity");
    {
        const FittedFont fitted(page, {{ultimate, kUltimateSampleLeft - kLegendGap - kLegendLeft}}, kLeastLegendPoints);
        page.print(ultimate, true);
    }
    page.line(kUltimateSampleLeft, 13950, kUltimateSampleLeft + 400, 13950, kRed);
    page.ForeColor = QColor(0, 0, 0);
    // The window's logo picture, or the program's own drawing of it (at 300 dpi).
    page.picture(logo.isNull() ? drawnLogo(QSize(908, 300)) : logo, QRectF(kLogoLeft, 13750, 3024, 999));
}

} // namespace dorvik::printing
