/*
 * Turns the result of a user-load search into the printed load summary. The chosen configuration
 * codes are first resolved to report2 positions and headings, and those positions then pick the
 * two capacities that are copied per configuration into report2a. The page layout is built
 * separately with placeholder captions, and the header is filled in afterwards from the job, the
 * current anchor and the values handed over. Layout and header filling are tied together by
 * control names, so the layout must exist before the labels are set, and a renamed control has to
 * be changed in both places.
 */
#include "userload/userloadreport.h"

#include "data/datacontrol.h"
#include "engine/module1.h"
#include "engine/ratings.h"
#include "platform/services.h"
#include "reports/reportheader.h"
#include "reports/summaryreport.h"

#include <QLocale>
#include <cmath>

namespace dorvik::userload {

using namespace reports;
using namespace reports::header;

namespace {

// Length and tip depth take positions 0 and 1. With an offset of 25, bearing positions 2 to 26 put
// the truncated capacities at 27 to 51, which is the last of the 52 columns.
constexpr int kReport2Columns = 52;
// Positions 0 and 1 hold length and tip depth, 2 to 6 the five bearing capacities and 8 to 12 the
// truncated ones. Nothing is copied into position 7, so it stays null.
constexpr int kReport2aColumns = 13;
constexpr int kTruncatedOffset = 25;   // report2: truncated capacity of a configuration
constexpr int kReport2aTruncated = 6;  // report2a: capacityu0t beside capacity0t

const ReportFont kTitle{QStringLiteral("Arial"), 12, true};
const ReportFont kBoldSmall{QStringLiteral("Arial"), 8.25, true};

// Follows the default locale, so the decimal sign and the digit grouping on paper are those of the
// user's settings.
QString oneDecimal(double x)
{
    return QLocale().toString(x, 'f', 1);
}

// A stored number, or nothing when the value is missing or not a number as a whole.
std::optional<double> storedNumber(const Value& v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    // The conversion takes the whole trimmed text in C notation: "12.5" passes, while "12.5 ft"
    // and "12,5" give no number. This is stricter than leadingNumber, which would read 12.5 from
    // "12.5 ft".
    const double x = v.toText().trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return x;
}

} // namespace

// The result follows the order of `printed`, not the order of the search's columns, so the n-th
// entry is the n-th heading on paper. A code the search did not compute leaves no gap: codes 11,
// 99, 21 with 99 unknown give two columns, 11 and 21.
std::vector<PrintedColumn> printedColumns(const UserLoadSearch& search, const QStringList& printed)
{
    std::vector<PrintedColumn> out;
    for (const QString& code : printed) {
        // Tested against the columns found so far, not the codes read, so unknown codes do not use
        // up one of the five places.
        if (int(out.size()) == kPrintedColumns)
            break;
        for (const SearchColumn& c : search.columns)
            if (c.code == code) {
                out.push_back({c.position, c.label.trimmed()});
                break;
            }
    }
    return out;
}

// Reads all of report2 first, picks the wanted rows in memory and rewrites report2a last. An
// exception while reading or picking therefore comes before the rewrite is started.
void fillReport2a(engine::JobContext& job, const std::vector<PrintedColumn>& columns, double from, double to)
{
    const std::shared_ptr<data::Connection> conn = job.anchorFamily().sharedConnection();
    const QStringList source = settingsTableFields(*conn, QStringLiteral("report2"), kReport2Columns);
    const QString report2 = conn->tableName(QStringLiteral("report2"));

    // The names are quoted and selected in the order of `source`, so index n of a row read below
    // is the n-th of these names. The positions in PrintedColumn rely on that.
    QStringList read;
    for (const QString& n : source)
        read << data::quoted(n);
    // The order matters because a row's place in the result is taken as its trial length, and SQL
    // promises no order without ORDER BY.
    const std::vector<std::vector<Value>> rows =
        conn->query(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(read.join(QLatin1Char(',')), data::quoted(report2)));

    // Row n (from 0) holds trial length n + 1: a From of 1 or less starts at the first row, rows at
    // positions below To are taken.
    const int first = from > 1 ? int(std::floor(from - 1)) : 0;
    std::vector<std::vector<Value>> out;
    // From 5 to 10 gives first = 4 and takes rows 4 to 9, which are lengths 5 to 10. A fractional
    // To still takes the row it falls in: 10.5 lets n = 10 through, length 11. A To of 0, or one
    // below From, takes no rows.
    for (int n = first; n < int(rows.size()) && n < to; ++n) {
        const std::vector<Value>& r = rows[size_t(n)];
        // Starting from nulls leaves the places of columns that were not chosen empty instead of
        // showing a capacity of 0.
        std::vector<Value> row(kReport2aColumns, Value::null());
        row[0] = r.at(0);
        row[1] = r.at(1);
        for (size_t t = 0; t < columns.size() && t < size_t(kPrintedColumns); ++t) {
            // `at` checks the range, so a position that does not fit the 52 columns throws here
            // instead of reading past the row.
            row[2 + t] = r.at(size_t(columns[t].position));
            row[2 + kReport2aTruncated + t] = r.at(size_t(columns[t].position + kTruncatedOffset));
        }
        out.push_back(std::move(row));
    }
    // Also called when no row was taken, so that the rows of an earlier report do not stay behind
    // in report2a.
    rewriteSettingsTable(conn, QStringLiteral("report2a"), kReport2aColumns, out);
}

// Only the geometry, the control names and the placeholder captions are settled here. The
// placeholders matter, because setUserLoadLabels can stop early and whatever it has not reached by
// then prints as it is laid out here.
std::unique_ptr<Report> makeUserLoadReport()
{
    auto r = emptyReport(QStringLiteral("UserLoadReport"), 11385, QMarginsF(400, 720, 400, 720));
    const ReportFont& f = kReportFont;
    const Qt::Alignment right = Qt::AlignRight;

    r->section(SectionRole::ReportHeader).height = 429;
    ReportSection& header = r->section(SectionRole::PageHeader);
    header.height = 5055;
    // The elements of an initializer list are const, so each control is copied into `c` first and
    // that copy is moved into the section.
    for (ReportControl c : {
             label("Label1", 2448, 0, 7065, 420, "Quorlex-v2.0 USER DEFINED LOAD SUMMARY REPORT", kTitle),
             label("Label14", 288, 576, 1140, 420, "Job Name:", f),
             label("txtjobname", 1872, 576, 4170, 435, "txtjobname", f),
             label("LblDateTime", 8496, 576, 2310, 285, "LblDateTime", f, right),
             label("Label15", 288, 864, 1290, 285, "Job Number:", f),
             label("txtjobnumber", 1872, 864, 4035, 285, "txtjobnumber", f),
             label("Lblfilename", 6624, 864, 4185, 300, "Lblfilename", f, right),
             label("Label16", 288, 1152, 1725, 285, "Boring Number:", f),
             label("txtboringnumber", 1872, 1152, 3735, 285, "txtBoringNumber", f),
             label("Label2", 6624, 1152, 1155, 300, "Datum Depth:", f),
             label("txtdatumdepth", 7920, 1152, 1590, 285, "txtdatumdepth", f),
             label("Label17", 288, 1440, 1590, 435, "Water Table Depth:", f),
             label("Txtwatertable", 1872, 1440, 1575, 285, "txtwatertable", f),
             label("Label3", 6624, 1440, 1140, 285, "Application:", f),
             label("txtloaddirection", 7920, 1440, 1020, 285, "txtloaddirection", f),
             label("LblWorkingLoad", 288, 1728, 2745, 300, "User Defined Design (Working) Load:", f),
             label("TxtWorkingLoad", 3168, 1728, 1305, 285, "txtWorkingLoad", f),
             label("LblAngle", 6624, 1728, 855, 285, "Angle:", f),
             label("TxtAngle", 7920, 1728, 870, 285, "txtANgle", f),
             label("LblSafetyFactor", 288, 2016, 2310, 285, "User Defined Factor of Safety:", f),
             label("txtSafetyFactor", 3168, 2016, 1155, 285, "txtSafetyFactor", f),
             label("Label6", 6624, 2016, 855, 285, "Helix Thk:", f),
             label("txthelixthickness", 7488, 2016, 435, 285, "txthelixthickness", f),
             label("Label7", 8496, 2016, 1005, 285, "Helix Grade:", f),
             label("txthelixgrade", 9504, 2016, 585, 285, "txthelixgrade", f),
             label("LblProductSeries", 288, 2304, 1305, 285, "Product Series:", f),
             label("TxtFamily", 1872, 2304, 1008, 285, "txtfamliy", f),
             label("LblHelixus", 6624, 2304, 1860, 288, "Helix Ult. Mech Strength:", f),
             label("txtHelixus", 8496, 2304, 1152, 285, "txtHelixus", f),
             label("LblAnchorLength", 288, 3744, 870, 720, "Overall Anchor/Pile Length (ft)", f, right),
             label("lblverticaldepth", 1296, 3744, 870, 720, "Anchor/Pile Vertical Depth (ft)", f, right),
         })
        header.add(std::move(c));
    for (int t = 1; t <= kPrintedColumns; ++t) {
        // The anchor headings stand one column step of 1728 apart: 2592, 4320, 6048, 7776 and
        // 9504.
        const double anchorLeft = t == 1 ? 2592 : 4320 + 1728 * (t - 2);
        header.add(ReportControl::label(QStringLiteral("lblanchor%1").arg(t), {anchorLeft, 2736, t == 1 ? 1290.0 : 1305.0, 285},
                                        QStringLiteral("Anchor %1").arg(t), right, kBoldSmall));
        // The first heading ends at 2448 + 1440 = 3888, just left of the line at 3928 that opens
        // column 2. The same step of 1728 keeps that gap in the later columns.
        header.add(ReportControl::label(QStringLiteral("lblconfig%1").arg(t), {2448.0 + 1728 * (t - 1), 3024, 1440, 720},
                                        t == 1 ? QStringLiteral("config xxxxxxxxxxx xxxxxxxx xxxxxxx x")
                                               : QStringLiteral("config"),
                                        right, kBoldSmall));
        // Each column holds two figures of width 720, the second starting 864 further right.
        // Column 1 covers 2304 to 3024 and 3168 to 3888. The detail fields use the same formula,
        // so the figures stand under their captions.
        const double left = 2304 + 1728 * (t - 1);
        const QString ult = t == 1 ? QStringLiteral("LblUltCapacity1") : QStringLiteral("lblultcapacity%1").arg(t);
        const QString rec = t == 1 ? QStringLiteral("LblRecCapacity1") : QStringLiteral("lblreccapacity%1").arg(t);
        header.add(ReportControl::label(ult, {left, 3744, 720, 1140}, QStringLiteral("  Total Ult. Helix Capacity (Qbt) kips"), right, f));
        header.add(ReportControl::label(rec, {left + 864, 3744, 720, 1296},
                                        QStringLiteral("  Total Ult. Rec. Helix Capacity (Qht) kips"), right, f));
    }
    // Vertical lines: beside the length and the tip depth, and at the left edge of columns 2 to 5.
    header.add(ReportControl::line(QStringLiteral("Line8"), {1220, 3744}, {1220, 3744 + 1302}, 0));
    header.add(ReportControl::line(QStringLiteral("Line9"), {2200, 3744}, {2200, 3744 + 1305}, 0));
    // The header line at the left of column n is named Line(8 + n), so Line10 to Line13 belong to
    // columns 2 to 5. setUserLoadLabels hides them by that rule.
    for (int n = 2; n <= kPrintedColumns; ++n) {
        const double x = 3928 + 1728 * (n - 2);
        header.add(ReportControl::line(QStringLiteral("Line%1").arg(8 + n), {x, 2736}, {x, 2736 + 2313}, 0));
    }

    ReportSection& detail = r->section(SectionRole::Detail);
    detail.height = 291;
    detail.add(ReportControl::field(QStringLiteral("Text1"), {288, 0, 864, 285}, QStringLiteral("anchorlength"), right));
    detail.add(ReportControl::field(QStringLiteral("Text2"), {1296, 0, 855, 285}, QStringLiteral("tipdepth"), right));
    for (int t = 1; t <= kPrintedColumns; ++t) {
        const double left = 2304 + 1728 * (t - 1);
        // The field names are padded to two digits, capacity01 and capacityu01 for the first
        // column. The controls themselves count on from Text1 and Text2, so column 1 has Text3 and
        // Text4 and column 5 has Text11 and Text12.
        detail.add(ReportControl::field(QStringLiteral("Text%1").arg(1 + 2 * t), {left, 0, 720, 285},
                                        QStringLiteral("capacity%1").arg(t, 2, 10, QLatin1Char('0')), right));
        detail.add(ReportControl::field(QStringLiteral("Text%1").arg(2 + 2 * t), {left + 864, 0, 720, 285},
                                        QStringLiteral("capacityu%1").arg(t, 2, 10, QLatin1Char('0')), right));
    }
    // The same x positions as the header lines, so the rules run on unbroken from the header into
    // the rows. Line(i + 1) makes Line3 to Line6 the left edges of columns 2 to 5, that is Line(t
    // + 1) for column t.
    const std::array<double, 6> xs{1220, 2200, 3928, 5656, 7384, 9112};
    for (size_t i = 0; i < xs.size(); ++i)
        detail.add(ReportControl::line(QStringLiteral("Line%1").arg(i + 1), {xs[i], 0}, {xs[i], 285}, 0));

    ReportSection& footer = r->section(SectionRole::PageFooter);
    footer.height = 1110;
    footer.add(ReportControl::image(QStringLiteral("Image1"), QRectF(7632, 0, 3159, 1008), reportLogo()));
    footer.add(ReportControl::label(QStringLiteral("Label4"), {4608, 288, 720, 240}, QStringLiteral("Page %p"), Qt::AlignLeft, f));
    return r;
}

// The order of the captions is part of the result, because each early return leaves the later ones
// as designed. Headings, hidden columns, helix strength and the job's names come first and are set
// in every case. Datum depth and application need a datum, and everything after them needs the
// installation angle as well.
void setUserLoadLabels(Report& r, engine::JobContext& job, const UserLoadHeader& h)
{
    auto stored = [&](const char* name) { return engine::jobInfoField(job, QString::fromLatin1(name)); };
    auto textOf = [](const Value& v) { return v.isNull() ? QString() : v.toText(); };
    data::Recordset& anchors = job.anchors();
    // With no current anchor or no such field this gives null, which storedNumber turns into a
    // missing number, so the header then stops at the datum depth.
    auto anchorField = [&](const char* name) {
        return anchors.hasCurrent() && anchors.hasField(QString::fromLatin1(name)) ? anchors.field(QString::fromLatin1(name))
                                                                                   : Value::null();
    };

    const QString jobName = textOf(stored("JobName"));
    const QString jobNumber = textOf(stored("jobnumber"));
    const QString boringNumber = textOf(stored("BoringNo"));
    const std::optional<double> datum = storedNumber(anchorField("datumdepth"));
    // Whatever is not TENSION or TIEBACK, a missing type included, prints with the compression and
    // pile wording.
    const QString type = textOf(stored("anchortype")).trimmed().toUpper();
    const bool tension = type == QLatin1String("TENSION") || type == QLatin1String("TIEBACK");
    const bool metric = engine::isMetricJob(job);
    const QString forceWord = metric ? QStringLiteral(" kN") : QStringLiteral(" kips");
    const QString lengthUnit = metric ? QStringLiteral("(m)") : QStringLiteral("(ft)");
    const QString lengthMark = metric ? QStringLiteral("m") : QStringLiteral("'");
    // The capacity headings follow the display setting, while the load, the strength and the
    // lengths follow the job's own units. The two can differ: an English job displayed in metric
    // prints (kN) over the columns and kips behind the load.
    const QString headingForce = job.mainWindow.displayMetric ? QStringLiteral("(kN)") : QStringLiteral("(kips)");
    // The grade and thickness of the helix the strength below is rated for, so the two always agree.
    const engine::UserLoadHelix helix = engine::userLoadHelix(h.series);
    QString thickness = helix.thickness;
    QString grade = helix.grade;
    if (metric) {
        // Two choices only: "1/2" becomes 12mm and any other thickness 9.5mm. Grade works the same
        // way, 50 becoming 345 and anything else 552.
        thickness = thickness == QLatin1String("1/2") ? QStringLiteral("12mm") : QStringLiteral("9.5mm");
        grade = grade == QLatin1String("50") ? QStringLiteral("345") : QStringLiteral("552");
    } else {
        thickness += QLatin1Char('"');
    }
    Value strength(engine::ultstrength(job));
    const double strengthInJobUnits = engine::ForceToJobUnits(job, strength);
    // Compared as text, so only a stored 1 hides the strength caption and its value. A null mode
    // counts as not 1 and shows them.
    const bool helixFlag = textOf(anchorField("calculate")).trimmed().toUpper() != QLatin1String("1");
    const std::optional<double> angle = storedNumber(anchorField("installangle"));

    for (int t = 1; t <= kPrintedColumns; ++t) {
        const QString heading = t <= h.headings.size() ? h.headings.at(t - 1) : QString();
        setCaption(r, QStringLiteral("lblconfig%1").arg(t).toLatin1().constData(), heading);
        // The first column keeps its lines and captions even without a heading. For column 3 the
        // hidden controls are Line11 in the header, Line4 in the rows, and its anchor and capacity
        // captions.
        if (t >= 2 && heading.trimmed().isEmpty()) {
            for (const QString& name : {QStringLiteral("Line%1").arg(8 + t), QStringLiteral("Line%1").arg(t + 1),
                                        QStringLiteral("lblanchor%1").arg(t), QStringLiteral("lblultcapacity%1").arg(t),
                                        QStringLiteral("lblreccapacity%1").arg(t)})
                if (ReportControl* c = r.control(name))
                    c->visible = false;
        }
    }
    for (const char* name : {"LblHelixus", "txtHelixus"})
        if (ReportControl* c = r.control(QString::fromLatin1(name)))
            c->visible = helixFlag;

    // Cut to one decimal before formatting, so that rounding cannot print more than the helix
    // carries: 49.97 becomes 499.7, then 499, and prints 49.9 where plain rounding would print
    // 50.0.
    setCaption(r, "txtHelixus", oneDecimal(std::trunc(strengthInJobUnits * 10) / 10) + forceWord);
    setCaption(r, "txtjobname", jobName);
    setCaption(r, "txtjobnumber", jobNumber);
    setCaption(r, "txtboringnumber", boringNumber);
    if (!datum)
        return;
    setCaption(r, "txtdatumdepth", oneDecimal(*datum) + lengthMark);
    setCaption(r, "txtloaddirection", tension ? QStringLiteral("Tension") : QStringLiteral("Compression"));
    if (!angle)
        return;
    setCaption(r, "TxtAngle", oneDecimal(*angle));
    setCaption(r, "txthelixthickness", thickness);
    setCaption(r, "txthelixgrade", grade);
    setCaption(r, "TxtFamily", h.series);
    setCaption(r, "TxtWorkingLoad", oneDecimal(h.load) + forceWord);
    setCaption(r, "txtSafetyFactor", oneDecimal(h.safetyFactor));
    setCaption(r, "LblDateTime", headerDateTime(platform::currentDateTime()));
    QString water = textOf(stored("watertable"));
    // Text without a positive leading number, such as "none", is printed as stored. With one, the
    // whole text must be a number: "15" prints as 15.0, but "15 ft" ends the filling here, and the
    // water table, file name and column captions keep their design text.
    if (leadingNumber(water) > 0) {
        const std::optional<double> w = storedNumber(Value(water));
        if (!w)
            return;
        water = oneDecimal(*w);
    }
    setCaption(r, "Txtwatertable", water);
    setCaption(r, "Lblfilename", job.controls.JobInfo.databaseName());
    const QString bearing = tension ? QStringLiteral("Qbt") : QStringLiteral("Qbc");
    const QString recommended = tension ? QStringLiteral("Qht") : QStringLiteral("Qhc");
    // Runs over all five columns, hidden ones included, since a caption set on a hidden control
    // does not show.
    for (int t = 1; t <= kPrintedColumns; ++t) {
        setCaption(r, QStringLiteral("lblultcapacity%1").arg(t).toLatin1().constData(),
                   QStringLiteral("  Total Ult. Helix Capacity (") + bearing + QStringLiteral(") ") + headingForce);
        setCaption(r, QStringLiteral("lblreccapacity%1").arg(t).toLatin1().constData(),
                   QStringLiteral("  Total Ult. Rec. Helix Capacity (") + recommended + QStringLiteral(") ") + headingForce);
    }
    setCaption(r, "LblAnchorLength",
               (tension ? QStringLiteral("Overall Anchor Length ") : QStringLiteral("Overall Pile Length ")) + lengthUnit);
    setCaption(r, "lblverticaldepth",
               (tension ? QStringLiteral("Anchor Vertical Depth ") : QStringLiteral("Pile Vertical Depth ")) + lengthUnit);
}

} // namespace dorvik::userload
