/*
 * Builds the page layouts of the summary and the anchor table, fills their headers from a job and
 * composes the dated captions. A layout function first places every control, with design captions
 * as placeholders; a labelling function then replaces those captions by control name, so renaming
 * a control in one place without the other leaves its placeholder on the page. Both labelling
 * functions share one helper for the labels the two layouts have in common. Header line and window
 * caption format date and time through the same two helpers, so they agree in style.
 */
#include "reports/summaryreport.h"

#include "document/jobdocument.h"
#include "engine/module1.h"
#include "platform/services.h"
#include "reports/reportheader.h"
#include "reports/summarytable.h"

#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>

namespace dorvik::reports {

using namespace header;

namespace {

const ReportFont kTitleFont{QStringLiteral("Arial"), 14.25, false};

// The page footer of the summaries: the page number and the logo.
void pageNumberFooter(Report& r, double height, double left, double top, bool withLogo)
{
    ReportSection& footer = r.section(SectionRole::PageFooter);
    footer.height = height;
    footer.add(ReportControl::label(QStringLiteral("Label2"), QRectF(left, top, 720, 240), QStringLiteral("Page %p")));
    if (withLogo)
        footer.add(ReportControl::image(QStringLiteral("Image2"), QRectF(7056, 0, 3024, 999), reportLogo()));
}

// Both layouts carry these five names. The clock is read here, so the header shows when the report
// was labelled, not when it is later previewed or printed.
void fillCommonLabels(Report& r, const JobValues& h)
{
    setCaption(r, "txtjobname", h.jobName);
    setCaption(r, "txtjobnumber", h.jobNumber);
    setCaption(r, "txtboringnumber", h.boringNumber);
    setCaption(r, "LblDateTime", headerDateTime(platform::currentDateTime()));
    setCaption(r, "TxtAnchorTYpe", h.anchorType);
}

} // namespace

// Draws the logo in code, so no image resource has to be found at run time. At 1440 twips to the
// inch, 3024 / 1440 * 200 gives 420 pixels across, and 999 / 1440 * 200 gives 138.75, rounded up
// to 139.
QImage reportLogo()
{
    // 3024 x 999 twips at 200 dots per inch.
    QImage logo(420, 139, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before painting; the area outside the
    // rounded band stays transparent.
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, 420, 0);
    band.setColorAt(0, QColor(20, 60, 120));
    band.setColorAt(1, QColor(60, 120, 180));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(QRectF(4, 24, 412, 92), 12, 12);
    // A shaft with three helices.
    p.setPen(QPen(Qt::white, 5));
    p.drawLine(QPointF(40, 40), QPointF(40, 104));
    p.setPen(QPen(Qt::white, 3));
    // Each ellipse is 4 pixels wider than the one above and starts 2 further left, which keeps all
    // three centred on the shaft at x = 40: 24 + 16, 22 + 18, 20 + 20. Angles are in sixteenths of
    // a degree, so 360 * 16 is a full turn.
    for (int i = 0; i < 3; ++i)
        p.drawArc(QRectF(24 - 2 * i, 52 + 16 * i, 32 + 4 * i, 10), 0, 360 * 16);
    // The size is set in pixels rather than points, so the lettering keeps its proportion to the
    // band whatever resolution the image reports.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(80, 24, 330, 92), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Quorlex"));
    return logo;
}

// Lays out the summary in twips, with margins given as left, top, right, bottom. The header
// captions are placeholders until setlabels runs, while the detail fields name the columns that
// the data source's rows must supply.
std::unique_ptr<Report> makeSummaryReport()
{
    auto r = emptyReport(QStringLiteral("Quorlex-V2 SUMMARY REPORT"), 10770, QMarginsF(500, 980, 0, 980));
    r->section(SectionRole::ReportHeader).height = 360;

    ReportSection& header = r->section(SectionRole::PageHeader);
    header.height = 2685;
    const Qt::Alignment right = Qt::AlignRight;
    // Elements of an initializer list are const, so the loop takes each control by value; the move
    // into the section then empties only that copy.
    for (ReportControl c : {
             label("txtjobname", 1872, 576, 4170, 435, "txtjobname", kFont),
             label("txtjobnumber", 1872, 936, 4035, 285, "txtjobnumber", kFont),
             label("txtboringnumber", 1872, 1296, 3735, 285, "txtBoringNumber", kFont),
             label("Txtwatertable", 2304, 1656, 1575, 285, "txtwatertable", kFont),
             label("Label1", 3456, 0, 4755, 420, "Quorlex-v2.0 SUMMARY REPORT REPORT", kTitleFont),
             label("Label8", 288, 576, 1140, 420, "Job Name:", kBold),
             label("Label9", 288, 936, 1290, 285, "Job Number:", kBold),
             label("Label10", 288, 1296, 1725, 285, "Boring Number:", kBold),
             label("Label11", 288, 1656, 2160, 435, "Water Table Depth:", kBold),
             label("Label6", 288, 2016, 1440, 285, "Application:", kBold),
             label("TxtAnchorTYpe", 1872, 2016, 1875, 285, "TxtAnchorType", kFont),
             label("LblDateTime", 7776, 720, 2310, 285, "LblDateTime", kReportFont, right),
             label("Lblfilename", 5904, 1008, 4185, 300, "Lblfilename", kReportFont, right),
             label("LblNoloadzone", 5904, 1656, 1440, 285, "No Load Zone:", kBold),
             label("TxtNoLoadZone", 7488, 1656, 1875, 285, "txtnoloadzone", kFont),
             label("LblCriticalDepth", 5904, 2016, 1440, 285, "Critical Depth:", kBold),
             label("TxtCriticalDepth", 7488, 2016, 1875, 285, "txtcriticaldepth", kFont),
         })
        header.add(std::move(c));
    // These four start hidden because setlabels only ever shows them. The lookup result is used
    // unchecked, so the names must be among the labels added just above.
    for (const char* hidden : {"LblNoloadzone", "TxtNoLoadZone", "LblCriticalDepth", "TxtCriticalDepth"})
        header.control(QString::fromLatin1(hidden))->visible = false;

    ReportSection& detail = r->section(SectionRole::Detail);
    detail.height = 210;
    // Several boxes share the same strip of the row: group and underline span the full width, and
    // n, from 4608 to 5043, lies within qh, from 4176 to 5676. Moving or widening a column
    // therefore has to be checked against the rows that fill its neighbours.
    for (ReportControl c : {
             field("Text2", "platedepth", 3024, 1140, 210, right),
             field("Text3", "qh", 4176, 1500, 195, right),
             field("Text1", "anchornumber", 0, 1872, 210, right),
             field("Text4", "qt", 5616, 1152, 210, right),
             field("Text6", "insttorque", 8208, 1155, 195, right),
             field("Text5", "family", 1872, 1155, 210, right),
             field("TxtRUC", "trunkedQT", 6768, 1440, 210, right),
             field("Text8", "bcf", 9360, 870, 195, right),
             field("Text7", "group", 0, 10230, 210, Qt::AlignLeft, ReportFont{QStringLiteral("Arial"), 12, true}),
             field("Text9", "underline", 0, 10230, 210, Qt::AlignLeft),
             field("TxtN", "n", 4608, 435, 210, right),
             // Nc with its backslash, left of the Nq that "trunkedQT" ends with: room for both.
             field("Text10", "nq", 6960, 720, 210, right),
         })
        detail.add(std::move(c));

    // The logo is 999 twips high, so the footer's height of 1005 just holds it.
    pageNumberFooter(*r, 1005, 4608, 288, true);
    return r;
}

// The logo stands in the page header here, scaled to a box of 3015 by 855, and the footer carries
// only the page number. The control names match those of the summary wherever both show the same
// value, which lets the common labelling serve both.
std::unique_ptr<Report> makeAnchorTable()
{
    auto r = emptyReport(QStringLiteral("Anchor Report"), 10170, QMarginsF(1000, 800, 500, 400));

    ReportSection& header = r->section(SectionRole::PageHeader);
    header.height = 2820;
    for (ReportControl c : {
             label("txtjobname", 1728, 720, 4170, 435, "txtjobname", kFont),
             label("txtjobnumber", 1728, 1080, 4035, 285, "txtjobnumber", kFont),
             label("txtboringnumber", 1728, 1440, 3735, 285, "txtBoringNumber", kFont),
             label("Txtwatertable", 2160, 1800, 1575, 285, "txtwatertable", kFont),
             label("Label1", 2592, 144, 4035, 420, "Quorlex-v2.0 SUMMARY REPORT", kTitleFont),
             label("Label8", 144, 720, 1140, 420, "Job Name:", kBold),
             label("Label9", 144, 1080, 1290, 285, "Job Number:", kBold),
             label("Label10", 144, 1440, 1725, 285, "Boring Number:", kBold),
             label("Label11", 144, 1800, 2160, 435, "Water Table Depth:", kBold),
             label("Label6", 144, 2160, 1440, 285, "Anchor Use:", kBold),
             label("TxtAnchorTYpe", 1728, 2160, 1875, 435, "TxtAnchorType", kFont),
             ReportControl::image(QStringLiteral("Image1"), QRectF(4896, 720, 3015, 855), reportLogo()),
             label("LblDateTime", 4896, 1872, 2310, 285, "LblDateTime", kReportFont),
             label("Lblfilename", 4896, 2160, 4185, 300, "Lblfilename", kReportFont),
         })
        header.add(std::move(c));

    ReportSection& detail = r->section(SectionRole::Detail);
    detail.height = 210;
    const Qt::Alignment left = Qt::AlignLeft;
    for (ReportControl c : {
             field("Text2", "platedepth", 2880, 1290, 210, left),
             field("Text3", "qh", 4032, 1725, 195, left),
             field("Text7", "group", 288, 6045, 195, left, kBold),
             field("Text1", "anchornumber", 288, 1584, 195, left),
             field("Text4", "qt", 5472, 1875, 210, left),
             field("Text6", "insttorque", 8064, 1155, 195, left),
             field("Text5", "family", 1728, 1590, 210, left),
             field("TxtRUC", "trunkedQT", 6624, 1725, 210, left),
             field("Text8", "bcf", 9216, 870, 195, left),
         })
        detail.add(std::move(c));

    // Without the logo the footer can be lower: the page label ends at 144 + 240 = 384, well
    // within 822.
    pageNumberFooter(*r, 822, 4464, 144, false);
    return r;
}

// Expects a layout fresh from makeSummaryReport for each job. Optional labels are only switched
// on, so labelling the same report again for a job without a critical depth would keep the earlier
// one on the page.
void setlabels(Report& r, document::JobDocument& doc)
{
    engine::JobContext& job = doc.job;
    const JobValues h = jobValues(doc);

    // With no current anchor the value is null, which the next step treats as friction.
    const Value calculate = job.anchors().hasCurrent() ? job.anchors().field(QStringLiteral("calculate")) : Value::null();
    // Only the text "0", blanks around it ignored, means no friction; null, an empty text or any
    // other value counts as friction.
    const bool friction = calculate.isNull() || calculate.toText().trimmed().toUpper() != QLatin1String("0");
    const QString lengthWord = engine::isMetricJob(job) ? QStringLiteral(" m") : QStringLiteral(" ft");
    const double noLoad = engine::jobInfoField(job, QStringLiteral("noloadzone")).leadingNumber();
    const double critical = engine::jobInfoField(job, QStringLiteral("overburdencorrection")).leadingNumber();

    fillCommonLabels(r, h);
    // A water table is shown as a depth with its unit; "None", 0 or nothing as it is stored.
    QString water = h.waterTable;
    // The test is for anything other than 0, so a negative depth gets a unit too, unlike the two
    // zones below, which must be above 0. A stored 12.5 in a metric job reads "12.5 m".
    const double depth = leadingNumber(water);
    if (depth != 0)
        water = oneDecimal(depth) + lengthWord;
    setCaption(r, "Txtwatertable", water);
    setCaption(r, "Lblfilename", h.file);
    // The caption is set before the pair is shown, so the placeholder text does not reach the
    // page. Value and heading are separate controls and have to be shown together.
    if (noLoad > 0 && friction) {
        setCaption(r, "TxtNoLoadZone", oneDecimal(noLoad) + lengthWord);
        show(r, "TxtNoLoadZone");
        show(r, "LblNoloadzone");
    }
    // The critical depth is the number stored as the overburden correction, and it is shown
    // whether or not the anchor has friction.
    if (critical > 0) {
        setCaption(r, "TxtCriticalDepth", oneDecimal(critical) + lengthWord);
        show(r, "TxtCriticalDepth");
        show(r, "LblCriticalDepth");
    }
}

// Reads no anchor and no unit system, so the result does not depend on which anchor is current.
void setAnchorTableLabels(Report& r, document::JobDocument& doc)
{
    const JobValues h = jobValues(doc);
    fillCommonLabels(r, h);
    setCaption(r, "Txtwatertable", h.waterTable);
    setCaption(r, "Lblfilename", h.file);
}

// Slot 5, for example, gives the title, five blanks, the digit 5 and four blanks. The caption's
// date follows directly, so the trailing blanks are what separates it from the digit.
QString summaryPreviewPrefix(int slot)
{
    // Blanks before and after the slot's digit, as each slot has always had them.
    static const int before[8] = {2, 3, 3, 3, 5, 4, 3, 2};
    static const int after[8] = {6, 6, 6, 6, 4, 5, 6, 7};
    // The check has to come before the tables are indexed with slot - 1. Any other slot yields an
    // empty prefix, and a caption made from it starts with the date.
    if (slot < 1 || slot > 8)
        return QString();
    return QStringLiteral("Quorlex-V2 Summary Report") + QString(before[slot - 1], QLatin1Char(' '))
        + QString::number(slot) + QString(after[slot - 1], QLatin1Char(' '));
}

// The digit follows the title without a blank, as in "Report3", and nine blanks then separate it
// from the date for every slot.
QString summaryPrintPrefix(int slot)
{
    if (slot < 1 || slot > 8)
        return QString();
    return QStringLiteral("Quorlex-V2 Summary Report") + QString::number(slot) + QString(9, QLatin1Char(' '));
}

namespace {

// The date in the user's short format and the time with its seconds in the user's long format, without
// the time zone that format may add.
QString dateText(const QDate& date) { return QLocale().toString(date, QLocale::ShortFormat); }
// A QTime knows no time zone, so the zone letters are cut from the format together with the blanks
// before them: "HH:mm:ss t" becomes "HH:mm:ss". Word boundaries limit the match to a run of t
// standing alone, and trimming removes the blank left when the zone came first.
QString timeText(const QTime& time)
{
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return locale.toString(time, format.trimmed());
}

} // namespace

// Date and time come from one QDateTime, so a caption made around midnight cannot pair the old
// date with the new time. The prefix is used as given, with no separator added.
QString summaryCaption(const QString& prefix, const QDateTime& when)
{
    return prefix + dateText(when.date()) + QStringLiteral("  ") + timeText(when.time());
}

// The locale is read at each call, so a changed default locale shows in the next header but not in
// one already filled.
QString headerDateTime(const QDateTime& when)
{
    return dateText(when.date()) + QStringLiteral("   ") + timeText(when.time());
}

} // namespace dorvik::reports
