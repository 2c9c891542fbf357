/*
 * Turns the last shotgun analysis into a report in separate stages: a fixed layout, a struct of
 * header values read from the job, and captions and visibility set from that struct. One slot owns
 * the current report, and a Preview or Print that has a job window empties it before building the
 * next. The new report gets its labels first and its rows through refresh(), and only then is it
 * shown or printed. Control names tie the stages together: the layout creates them and the header
 * step looks them up again as text.
 */
#include "shotgun/shotgunreport.h"

#include "data/datacontrol.h"
#include "document/jobdocument.h"
#include "engine/module1.h"
#include "engine/ratings.h"
#include "jobwindow/boundcontrols.h"
#include "jobwindow/frmdocument.h"
#include "jobwindow/printedpage.h"
#include "platform/services.h"
#include "reports/reportheader.h"
#include "reports/reportwindow.h"
#include "reports/summaryreport.h"
#include "run/tabletext.h"
#include "shotgun/frmshotgun.h"

#include <QPointer>

namespace dorvik::shotgun {

using namespace reports;
using namespace reports::header;

namespace {

const ReportFont kTitleFont{QStringLiteral("Arial"), 12, true};
constexpr Qt::Alignment kRight = Qt::AlignRight;

// The detail columns a .. h with their headings.
struct Column {
    // heading and box are control names, by which applyShotgunHeader finds the two controls again;
    // field is the data field the box prints.
    const char* heading;
    const char* box;
    const char* field;
    double headingLeft, headingWidth, headingHeight;
    double boxLeft, boxWidth;
    const char* caption;
};
// A column's place here is also its index in the shown and headings arrays of applyShotgunHeader,
// so all three must change together. The last box ends at 9360 + 1008 = 10368, inside the report
// width of 10665. The captions are design texts, replaced once a header has been read.
const std::array<Column, 8> kColumns{{
    {"lblcola", "txtcola", "COLA", 432, 1005, 855, 0, 1440, "Overall Anchor/Pile Length (ft)"},
    {"lblcolb", "txtcolb", "colb", 1584, 1155, 720, 1440, 1296, "Anchor/Pile Vertical Depth (ft)"},
    {"lblcolc", "txtcolc", "colc", 2880, 1290, 855, 2880, 1296, "Total Ultimate Helix Capacity Bearing QWbu/Qbc(kips)"},
    {"lblcold", "txtcold", "cold", 4320, 1305, 870, 4320, 1296,
     "Recommended Total Ultimate Capacity-Bearing Qbu/Qbc(kips)"},
    {"lblcole", "txtcole", "cole", 5760, 1005, 855, 5760, 1008, "Friction Pile Overall Length (ft)"},
    {"lblcolf", "txtcolf", "colf", 6912, 1155, 870, 6912, 1152, "Friction Pile Vertical Depth (ft)"},
    {"lblcolg", "txtcolg", "colg", 8208, 1020, 855, 8208, 1008, "Total Ultimate Capacity Friction Qf (kips)"},
    {"lblcolh", "txtcolh", "colh", 9360, 1005, 1100, 9360, 1008, "Total Ultimate Capacity Uplift/Comp Qtu/Qtc (kips)"},
}};

// Null becomes empty text, so callers can trim, compare and cut the result without testing for
// null first.
QString textOf(const Value& v)
{
    return v.isNull() ? QString() : v.toText();
}

// A name the report does not hold is passed over silently, so a misspelt name shows up only as a
// control that keeps its old visibility.
void setVisible(Report& r, const char* name, bool visible)
{
    if (ReportControl* c = r.control(QString::fromLatin1(name)))
        c->visible = visible;
}

// The part of a configuration caption after its first blank (all of it when it has none).
QString afterFirstBlank(const QString& text)
{
    // indexOf gives -1 when there is no blank, so position 0 still counts as one: " 8-10" becomes
    // "8-10", and "8-10" comes back whole.
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.mid(blank + 1);
}

// Translates the stored method code to the name printed in the header. The codes 0 to 3 have
// names; another number, such as 4 or 2.5, gives a single blank.
QString methodName(const Value& method)
{
    // Tested before the number is read, so that a missing method is not taken for code 0 and
    // printed as "Alpha".
    if (method.isBlank())
        return QStringLiteral(" ");
    const double n = leadingNumber(method.toText().trimmed());
    if (n == 0)
        return QStringLiteral("Alpha");
    if (n == 1)
        return QStringLiteral("Gouvenot");
    if (n == 2)
        return QStringLiteral("US Navy");
    if (n == 3)
        return QStringLiteral("User Defined");
    return QStringLiteral(" ");
}

// Sole owner of the current report. It returns a reference so that callers can empty or refill the
// slot; the static inside is created at the first call and lives until the program ends.
std::unique_ptr<ReportDesigner>& reportSlot()
{
    static std::unique_ptr<ReportDesigner> designer;
    return designer;
}

// A failing step is skipped and the next one runs.
template <class Step>
bool tryStep(Step&& step)
{
    // Catches exceptions of every type, not just std::exception. The result is the only sign of a
    // failure, so a caller whose next step depends on this one has to test it.
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

// Builds the report for one job window, puts it in the slot and sets its labels. The returned
// pointer is borrowed: the slot keeps ownership. The rows are not read here, so callers must call
// refresh() themselves.
ReportDesigner* newReport(jobwindow::frmdocument& jobWindow)
{
    // The old report goes before the new one is built. If building then throws, the slot is empty
    // and shotgunReport() gives null instead of a report for an earlier analysis.
    reportSlot().reset();
    // The callback is stored with the report and can outlive the job window. QPointer turns null
    // when the window is destroyed, and the labels are then left alone.
    QPointer<jobwindow::frmdocument> job(&jobWindow);
    reportSlot() = std::make_unique<ReportDesigner>(
        makeShotgunReport(), std::make_unique<report4datasource>(jobWindow.document()), kShotgunMember,
        [job](Report& r, document::JobDocument&) {
            if (job)
                setShotgunLabels(r, *job);
        });
    ReportDesigner* d = reportSlot().get();
    d->setlabels(jobWindow.document());
    return d;
}

} // namespace

// Lays out the page header, one detail line and the page footer. Most header texts are
// placeholders; applyShotgunHeader finds the controls by the names given here, so renaming one
// means changing it there too.
std::unique_ptr<Report> makeShotgunReport()
{
    auto r = emptyReport(QStringLiteral("ShotgunReport"), 10665, QMarginsF(720, 720, 720, 720));

    ReportSection& header = r->section(SectionRole::PageHeader);
    header.height = 4275;
    const ReportFont& f = kReportFont;
    // The elements of a braced list are const, so each control is copied into c, and that copy is
    // then moved into the section.
    for (ReportControl c : {
             label("Label1", 2448, 0, 7065, 420, "Quorlex-v2.0 SHOTGUN SUMMARY REPORT", kTitleFont),
             label("Label14", 576, 576, 1140, 420, "Job Name:", f),
             label("Label15", 576, 864, 1290, 285, "Job Number:", f),
             label("Label16", 576, 1152, 1725, 285, "Boring Number:", f),
             label("Label17", 576, 1440, 1590, 435, "Water Table Depth:", f),
             label("lblanchortype", 6480, 1440, 1440, 285, "Product Series:", f),
             label("Label2", 576, 1728, 1155, 300, "Datum Depth:", f),
             label("Label5", 6480, 1728, 1875, 285, "Helix Configuration:", f),
             label("Label3", 576, 2016, 1575, 285, "Application:", f),
             label("Label6", 6480, 2016, 855, 285, "Helix Thk:", f),
             label("Label7", 8064, 2016, 1005, 285, "Helix Grade:", f),
             label("LblHelixus", 8064, 2304, 1440, 285, "Helix Ult. Strength:", f),
             label("lblfpnoloadzone", 3744, 2448, 2160, 285, "Friction Pile No-Load Depth:", f),
             label("lblfptype", 576, 2736, 1305, 285, "Friction Pile Type:", f),
             label("lblfpdiameter", 3744, 2736, 2010, 285, "Friction Pile Diameter:", f),
             label("lblFpCriticalDepth", 7540, 2736, 1890, 285, "Friction Pile Critical Depth:", f),
             label("txtjobname", 2160, 576, 4032, 300, "txtjobname", f),
             label("LblDateTime", 8064, 576, 2310, 285, "LblDateTime", f, kRight),
             label("txtjobnumber", 2160, 864, 4032, 285, "txtjobnumber", f),
             label("Lblfilename", 6192, 864, 4185, 300, "Lblfilename", f, kRight),
             label("txtboringnumber", 2160, 1152, 3735, 285, "txtBoringNumber", f),
             label("lblanchornumber", 6480, 1152, 1290, 285, "Anchor Number:", f),
             label("txtanchornumber", 8064, 1152, 1140, 300, "txtanchornumber", f),
             label("Txtwatertable", 2160, 1440, 1575, 285, "txtwatertable", f),
             label("TxtAnchorTYpe", 8064, 1440, 1875, 285, "TxtAnchorType", f),
             label("txtdatumdepth", 2160, 1728, 1590, 285, "txtdatumdepth", f),
             label("txthelixconfig", 8064, 1728, 1860, 285, "txthelixconfig", f),
             label("txtloaddirection", 2160, 2016, 1020, 285, "txtloaddirection", f),
             label("txthelixthickness", 7344, 2016, 435, 285, "txthelixthickness", f),
             label("txthelixgrade", 9504, 2016, 585, 285, "txthelixgrade", f),
             label("txtHelixUS", 9504, 2304, 1008, 300, "txtHelixUs", f),
             label("txtMethod", 576, 2448, 3024, 285, "Method", f),
             label("txtfpnoloadzone", 5904, 2448, 855, 285, "txtfpnoloadzone", f),
             label("txtFPtype", 2016, 2736, 1155, 300, "txtfptype", f),
             label("txtfpdiameter", 5904, 2736, 855, 285, "txtfpd", f),
             label("txtFpCriticalDepth", 9504, 2736, 855, 285, "txtfpcriticaldepth", f),
         })
        header.add(std::move(c));
    // The headings start at 3168, below the job data. The tallest, column h with 1100, ends at
    // 4268, just inside the header height of 4275; a taller heading needs a taller section.
    for (const Column& c : kColumns)
        header.add(label(c.heading, c.headingLeft, 3168, c.headingWidth, c.headingHeight,
                         QString::fromLatin1(c.caption), f, kRight));

    ReportSection& detail = r->section(SectionRole::Detail);
    detail.height = 285;
    // The boxes are as high as the detail section, 285, so each row fills its line exactly.
    for (const Column& c : kColumns)
        detail.add(field(c.box, c.field, c.boxLeft, c.boxWidth, 285, kRight, f));

    ReportSection& footer = r->section(SectionRole::PageFooter);
    footer.height = 1152;
    // The logo takes the full footer height of 1152 and ends at 6912 + 3324 = 10236, within the
    // report width.
    footer.add(ReportControl::image(QStringLiteral("Image1"), QRectF(6912, 0, 3324, 1152), reportLogo()));
    footer.add(ReportControl::label(QStringLiteral("Label4"), QRectF(4608, 288, 720, 240), QStringLiteral("Page %p"),
                                    Qt::AlignLeft, f));
    return r;
}

// Collects the values from three places: text boxes of the window, stored job fields and the
// current anchor record. It changes no report control, so an exception part way leaves the report
// untouched.
ShotgunReportHeader readShotgunHeader(jobwindow::frmdocument& w)
{
    engine::JobContext& job = w.document().job;
    data::Recordset& anchor = job.anchors();
    // Without a current anchor every anchor field reads as null, so the code below needs no
    // separate path for a job that has none.
    auto at = [&](const char* name) {
        return anchor.hasCurrent() ? anchor.field(QString::fromLatin1(name)) : Value::null();
    };
    auto stored = [&](const char* name) { return engine::jobInfoField(job, QString::fromLatin1(name)); };
    // A box that does not exist counts as empty text.
    auto boxText = [](jobwindow::BoundTextBox* box) { return box ? box->text() : QString(); };

    ShotgunReportHeader h;
    // Job name, boring number and water table are taken from the window's boxes as they read now,
    // while the job number comes from the stored job fields.
    h.jobName = boxText(w.TxtJobname);
    h.jobNumber = textOf(stored("jobnumber"));
    h.boringNumber = boxText(w.txtboringno);
    h.waterTable = boxText(w.TxtWatertable);
    h.file = job.controls.JobInfo.databaseName();
    h.dateTime = headerDateTime(platform::currentDateTime());

    const QString type = textOf(stored("anchortype")).trimmed().toUpper();
    // Only these two exact words count as tension. Any other type, a missing one included, gives
    // the compression wording: "Pile", "Qbc", "Qhc" and "Qc".
    const bool tension = type == QLatin1String("TENSION") || type == QLatin1String("TIEBACK");
    h.applicationWord = tension ? QStringLiteral("Tension") : QStringLiteral("Compression");
    h.memberWord = tension ? QStringLiteral("Anchor") : QStringLiteral("Pile");
    h.bearingSymbol = tension ? QStringLiteral("Qbt") : QStringLiteral("Qbc");
    h.recommendedSymbol = tension ? QStringLiteral("Qht") : QStringLiteral("Qhc");
    h.combinedSymbol = tension ? QStringLiteral("Qt") : QStringLiteral("Qc");

    // Only the first six letters are compared, in capitals, so a longer text that starts with
    // "Metric" also counts. A missing unit means US units.
    const bool metric = textOf(stored("units")).left(6).toUpper() == QLatin1String("METRIC");
    const QString lengthMark = metric ? QStringLiteral("m") : QStringLiteral("'");
    const QString smallMark = metric ? QStringLiteral("mm") : QStringLiteral("\"");
    const QString forceWord = metric ? QStringLiteral("kN") : QStringLiteral("kips");
    // Two unit choices are at work. The job's own units set the marks on header values, while the
    // main window's metric view sets the units in the column headings. A US job viewed in metric
    // therefore has a datum depth in feet under headings that say "(m)".
    const bool displayMetric = w.mainWindow().MnuViewMetric();
    h.lengthUnit = displayMetric ? QStringLiteral("(m)") : QStringLiteral("(ft)");
    h.forceUnit = displayMetric ? QStringLiteral("(kN)") : QStringLiteral("(kips)");

    const Value datum = at("datumdepth");
    if (!datum.isNull())
        h.datumDepth = run::oneDecimalText(datum.leadingNumber()) + lengthMark;

    // The strength is given in kips; the job's force unit is what the header shows.
    Value strength(engine::ultstrength(job));
    // The strength is converted first, so tenthDown works on the figure in the job's unit and not
    // on the one in kips.
    h.helixStrength = run::oneDecimalText(tenthDown(engine::ForceToJobUnits(job, strength))) + QLatin1Char(' ')
                      + forceWord;

    h.productSeries = w.getfamilyword(at("anchorfamily"));
    h.anchorNumber = textOf(at("anchornumber"));
    h.method = methodName(at("method"));

    const Value configuration = at("leadconfiguration");
    // Configuration code 6 has no stock caption: its text is put together from the anchor's own
    // helix widths. Widths of 8, 10 and 12 with the other three null give "  User 8,10,12".
    if (!configuration.isNull() && configuration.leadingNumber() == 6) {
        h.helixConfiguration = QStringLiteral("  User ");
        for (int i = 1; i <= 6; ++i) {
            const Value width = at(QStringLiteral("cpwidth%1").arg(i).toLatin1().constData());
            // A null width is left out but does not end the loop, so later widths are still
            // listed.
            if (width.isNull())
                continue;
            if (i > 1)
                h.helixConfiguration += QLatin1Char(',');
            h.helixConfiguration += numberToTextTrimmed(width.leadingNumber());
        }
    } else {
        // The US caption keeps its part after the first blank; the metric one ends in its unit
        // ("203-254-305 mm"), so that part would name no helix: it is shown whole.
        const QString caption = w.getconfigword(configuration, at("leadconfigurex"));
        h.helixConfiguration = metric ? caption : afterFirstBlank(caption);
    }

    // Code 1 picks the higher grade and, on the next line, the thicker plate; any other number
    // picks the lower grade or the thinner plate. The job's units then decide only how the choice
    // is written, for example "1/2" or "12" for the thick plate.
    const bool gradeHigh = at("plategrade").leadingNumber() == 1;
    const bool thick = at("platethickness").leadingNumber() == 1;
    if (metric) {
        h.helixGrade = gradeHigh ? QStringLiteral("552") : QStringLiteral("345");
        h.helixThickness = thick ? QStringLiteral("12") : QStringLiteral("9");
    } else {
        h.helixGrade = gradeHigh ? QStringLiteral("80") : QStringLiteral("50");
        h.helixThickness = thick ? QStringLiteral("1/2") : QStringLiteral("3/8");
    }
    h.helixThickness += smallMark;

    // This width is used twice: as the printed diameter, where null reads as 0, and below as a
    // condition for showing the friction part.
    const Value width = at("discwidth1");
    h.frictionDiameter = (width.isNull() ? QStringLiteral("0") : width.toText()) + smallMark;
    const QString material = textOf(at("FRICTIONMATERIAL"));
    // Only the first letter stays a capital: "STEEL" and "steel" both print as "Steel".
    h.frictionMaterial = material.isEmpty() ? QStringLiteral(" ") : material.left(1).toUpper() + material.mid(1).toLower();
    h.noLoadDepth = run::oneDecimalText(stored("noloadzone").leadingNumber()) + lengthMark;
    const double critical = stored("overburdencorrection").leadingNumber();
    // A critical depth of 0 prints as "None" and not as a depth of zero.
    h.criticalDepth = critical != 0 ? run::oneDecimalText(critical) + lengthMark : QStringLiteral("None");

    const Value calculate = at("calculate");
    const QString calc = calculate.isNull() ? QStringLiteral(" ") : calculate.toText().trimmed().toUpper();
    Value distance = at("discdistance1");
    // Null is settled as 0 before the conversion, so a missing length switches the friction part
    // off below.
    const double frictionLength = distance.isNull() ? 0 : engine::LengthFromJobUnits(job, distance);
    // A calculate value of "0" means helix only, "1" friction only, and anything else, null
    // included, both. Friction also needs a width and a length other than zero. With "1" and a
    // length of 0 both flags are false, and only columns a and b remain.
    h.helix = calc != QLatin1String("1");
    h.friction = calc != QLatin1String("0") && width.leadingNumber() != 0 && frictionLength != 0;
    return h;
}

// Works from the struct alone and sets visibility both ways, true as well as false, so a control
// hidden by one call comes back when a later header needs it.
void applyShotgunHeader(Report& r, const ShotgunReportHeader& h)
{
    for (const char* name : {"txtMethod", "txtfpdiameter", "txtFPtype", "txtfpnoloadzone", "txtFpCriticalDepth",
                             "lblfpdiameter", "lblfptype", "lblfpnoloadzone", "lblFpCriticalDepth"})
        setVisible(r, name, h.friction);
    setVisible(r, "LblHelixus", h.helix);
    setVisible(r, "txtHelixUS", h.helix);
    setCaption(r, "txtHelixUS", h.helixStrength);
    // One entry per column, in the order of kColumns. Columns c and d need the helix part, e to g
    // the friction part, and h, the combined capacity, needs both. A helix-only anchor thus prints
    // a to d.
    const std::array<bool, 8> shown{true, true, h.helix, h.helix, h.friction, h.friction, h.friction,
                                    h.helix && h.friction};
    // Starts at 2 because the length and depth columns, a and b, are shown for every anchor.
    for (size_t i = 2; i < kColumns.size(); ++i)
        setVisible(r, kColumns[i].heading, shown[i]);

    setCaption(r, "txtjobname", h.jobName);
    setCaption(r, "txtjobnumber", h.jobNumber);
    setCaption(r, "txtboringnumber", h.boringNumber);
    setCaption(r, "txtdatumdepth", h.datumDepth);
    setCaption(r, "txtloaddirection", h.applicationWord);
    setCaption(r, "txtanchornumber", h.anchorNumber);
    setCaption(r, "TxtAnchorTYpe", h.productSeries);
    setCaption(r, "txthelixconfig", h.helixConfiguration);
    setCaption(r, "txthelixthickness", h.helixThickness);
    setCaption(r, "txthelixgrade", h.helixGrade);
    setCaption(r, "txtfpdiameter", h.frictionDiameter);
    setCaption(r, "txtMethod", QStringLiteral("Friction Analysis Method: ") + h.method);
    setCaption(r, "txtFPtype", h.frictionMaterial);
    setCaption(r, "txtfpnoloadzone", h.noLoadDepth);
    setCaption(r, "txtFpCriticalDepth", h.criticalDepth);
    setCaption(r, "lblanchornumber", h.memberWord + QStringLiteral(" Number:"));

    // Headings in the order of kColumns. The symbols stand directly before the bracketed unit:
    // column c of a tension job shown in US units reads "Total Ultimate Helix Capacity Qbt(kips)".
    const std::array<QString, 8> headings{
        QStringLiteral("Overall ") + h.memberWord + QStringLiteral(" Length ") + h.lengthUnit,
        h.memberWord + QStringLiteral(" Vertical Depth ") + h.lengthUnit,
        QStringLiteral("Total Ultimate Helix Capacity ") + h.bearingSymbol + h.forceUnit,
        QStringLiteral("Total Ultimate Recommended Helix Capacity ") + h.recommendedSymbol + h.forceUnit,
        QStringLiteral("Friction Pile Overall Length ") + h.lengthUnit,
        QStringLiteral("Friction Pile Vertical Depth ") + h.lengthUnit,
        QStringLiteral("Total Ultimate Friction Capacity (Qf) ") + h.forceUnit,
        QStringLiteral("Total Ultimate Combined ") + h.applicationWord + QStringLiteral(" Capacity ")
            + h.combinedSymbol + h.forceUnit,
    };
    for (size_t i = 0; i < kColumns.size(); ++i) {
        setCaption(r, kColumns[i].heading, headings[i]);
        // The box follows its heading; otherwise a hidden column would still print its figures
        // with nothing above them.
        if (i >= 2)
            setVisible(r, kColumns[i].box, shown[i]);
    }
    setCaption(r, "LblDateTime", h.dateTime);
    setCaption(r, "Txtwatertable", h.waterTable);
    setCaption(r, "Lblfilename", h.file);
}

void setShotgunLabels(Report& report, jobwindow::frmdocument& jobWindow)
{
    ShotgunReportHeader h;
    // Only the reading is guarded. An exception from applyShotgunHeader, which runs after this
    // block, goes on to the caller.
    try {
        h = readShotgunHeader(jobWindow);
    } catch (...) {
        return; // the header stays as laid out; the rows are printed all the same
    }
    applyShotgunHeader(report, h);
}

// The pointer is borrowed and is good only until the next newReport or unloadShotgunReport, so
// callers should ask again and not keep it.
ReportDesigner* shotgunReport()
{
    return reportSlot().get();
}

// Does nothing when the slot is already empty, so it may be called at any time and more than once.
void unloadShotgunReport()
{
    reportSlot().reset();
}

void previewShotgunReport(FrmShotgun& window)
{
    jobwindow::frmdocument* job = window.analysedJob();
    try {
        // A missing job is thrown as an error so that it reaches the engineer through the same
        // message as any other failure. The report already in the slot stays, since newReport has
        // not run yet.
        if (!job)
            throw data::DataError(QStringLiteral("No job window holds the analysis."));
        ReportDesigner* d = newReport(*job);
        // The rows are read before the window opens, so a failure here brings up the message and
        // no preview.
        d->refresh();
        d->show(&window);
    } catch (const std::exception& e) {
        // The rows stay in report4; the engineer can try again after mending the cause.
        if (platform::MessageService* m = platform::services().messages)
            m->show(QStringLiteral("The shotgun report cannot be shown:\n%1").arg(QString::fromStdString(e.what())),
                    platform::Buttons::Ok, platform::Icon::Warning);
    }
}

// Goes through the same stages as the preview but ends silently at the first one that fails.
// Without a job window it returns before newReport, which leaves the previous report in place.
void printShotgunReport(FrmShotgun& window)
{
    jobwindow::frmdocument* job = window.analysedJob();
    if (!job)
        return;
    ReportDesigner* d = nullptr;
    // d is set inside the step, so it stays null when building throws; nothing after this line
    // runs without a report.
    if (!tryStep([&] { d = newReport(*job); }) || !d)
        return;
    // Without its rows the report would print a page of headings only, which reads as an analysis
    // without results: then nothing is printed.
    if (!tryStep([&] { d->refresh(); }))
        return;
    // The result is ignored because nothing follows this step. A null device prints nothing, and
    // tellWherePrinted is reached only when print has returned without an exception.
    tryStep([&] {
        if (QPagedPaintDevice* device = jobwindow::deviceWithoutDialog(*job, QStringLiteral("shotgun report"))) {
            d->print(*device);
            jobwindow::tellWherePrinted(*job);
        }
    });
}

} // namespace dorvik::shotgun
