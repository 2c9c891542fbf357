/*
 * Builds the two friction-detail report layouts and fills in the labels of the first. Both layouts
 * place twelve detail fields over the same columns, colb to colm, and end with the logo.
 * setFrictionLabels works on the label names of the makeBowlesSteel page: it writes the job's
 * values, then replaces the column captions with those of the friction method. Names, positions
 * and captions are held in parallel arrays, so one index means the same column in each of them.
 */
#include "reports/frictionreport.h"

#include "document/jobdocument.h"
#include "platform/services.h"
#include "reports/reportheader.h"
#include "reports/summaryreport.h"

#include <array>

namespace dorvik::reports {

using namespace header;

namespace {

const ReportFont kTwelveBold{QStringLiteral("Arial"), 12, true};
const ReportFont kTitle{QStringLiteral("Arial"), 14.25, false};

// The friction-detail pages: one inch above and below, 400 twips at the sides.
std::unique_ptr<Report> newFrictionReport(const QString& title, double width)
{
    // QMarginsF takes left, top, right and bottom in that order. Both layouts share these margins
    // and differ in their width.
    return emptyReport(title, width, QMarginsF(400, 1440, 400, 1440));
}

// The twelve columns colb .. colm.
const std::array<const char*, 12> kColumns{"colb", "colc", "cold", "cole", "colf", "colg",
                                           "colh", "coli", "colj", "colk", "coll", "colm"};
// The caption labels in the order of kColumns, spelled as makeBowlesSteel names them, mixed case
// included. A label renamed there must be renamed here too, since setFrictionLabels finds it by
// this name.
const std::array<const char*, 12> kCaptionLabels{"Lblcolb", "Lblcolc", "Lblcold", "LblCole", "LblColf", "Lblcolg",
                                                 "LblcolH", "LblColI", "LblColJ", "LblColK", "LblColL", "LblColM"};

// The method name and the captions of the twelve columns of one friction method; the last caption is
// followed by the force unit.
struct MethodCaptions {
    // Plain Latin-1 text, as setFrictionLabels converts it with fromLatin1. An empty string in
    // columns is a caption of its own: it blanks the label for a column the method has no heading
    // for.
    const char* method;
    std::array<const char*, 12> columns;
};

// The trailing space in the last caption separates it from the unit added later, giving "Qu
// (As*fs) (kips)". The other methods' last captions end the same way.
const MethodCaptions kAlpha{
    "Alpha Steel",
    // The engine writes the segment's top and bottom depths to colc and cold, as for the other methods.
    {"Soil Type", "Soil Layer From", "To ", "gamma (pcf)", "(psf) at midpoint of strata", "cohesion (c) (ksf)",
     "Soil friction angle", "Interface friction angle (degrees)", "Coefficient of Lateral Earth Pressure (K)",
     "Bond Value", "As (ft2)", "Qu (As*fs) "}};
// Entries 7 and 8 are empty, so coli and colj have no heading for this method.
const MethodCaptions kGouvenot{
    "Gouvenot Grout/Concrete",
    {"Soil Type", "Soil Layer From", "To ", "Unit Weight (pcf)", "average overburden pressure (psf)",
     "cohesion (c) (psf)", "Friction Angle (degrees)", "", "", "Average Friction Resistance (psf)",
     "Pile Diameter (inches)", "Friction Capacity "}};
const MethodCaptions kNavy{
    "US Navy Grout/Concrete",
    {"Soil Type", "Soil Layer From", "To ", "Unit Weight (pcf)", "average overburden pressure (psf)",
     "cohesion (c) (psf)", "Friction Angle (degrees)", "Bond Value (psf)", "", "Average Friction Resistance (psf)",
     "Pile Diameter (inches)", "Friction Capacity "}};
// The User Defined rows carry the layer's own bond value in coli and no friction resistance.
const MethodCaptions kUserDefined{
    "User Defined Bond Value",
    {"Soil Type", "Soil Layer From", "To ", "Unit Weight (pcf)", "average overburden pressure (psf)",
     "cohesion (c) (psf)", "Friction Angle (degrees)", "Bond Value (psf)", "", "", "Pile Diameter (inches)",
     "Friction Capacity "}};

// Finds the captions for a method code, or null for an unknown one. The comparison is exact after
// cutting to four characters: "1" matches, while "10", "1.0" and an empty text do not. The result
// points to a constant of this file, so the caller may keep it and must not delete it.
const MethodCaptions* captionsOf(const QString& method)
{
    const QString code = method.left(4).toUpper();
    if (code == QLatin1String("0"))
        return &kAlpha;
    if (code == QLatin1String("1"))
        return &kGouvenot;
    if (code == QLatin1String("2"))
        return &kNavy;
    if (code == QLatin1String("3"))
        return &kUserDefined;
    return nullptr;
}

} // namespace

// Uses the same lookup as setFrictionLabels, so it is true exactly for the codes that have
// captions there. A new method needs its captions and a branch in captionsOf, and this answer then
// follows.
bool frictionReportMethod(const QString& method)
{
    return captionsOf(method) != nullptr;
}

// Lays out the page that serves every friction method once setFrictionLabels has run. The texts
// given here for the value labels, such as "txtjobname", are placeholders, and the column captions
// are defaults that stay in place when the method is unknown.
std::unique_ptr<Report> makeBowlesSteel()
{
    auto r = newFrictionReport(QStringLiteral("Friction"), 10395);
    ReportSection& header = r->section(SectionRole::PageHeader);
    // The height has to hold the lowest caption: LblColJ starts at 3744 and is 870 high, so it
    // ends at 4614, within 4800.
    header.height = 4800;
    // The loop takes each control by value because the elements of a braced list are const: the
    // copy can be moved into the section, the element itself could not.
    for (ReportControl c : {
             label("Label19", 2448, 144, 7920, 420, "Quorlex Helical Foundation Design", kTwelveBold),
             label("Label1", 2160, 576, 7065, 420, "GRELVO(TM) MICROPILE SUMMARY REPORT", kTwelveBold),
             label("Label20", 3744, 1008, 4185, 435, "FRICTION CAPACITY CALCULATIONS", kBold),
             label("Label14", 432, 1584, 1140, 420, "Job Name:", kBold),
             label("txtjobname", 2016, 1584, 4170, 435, "txtjobname", kFont),
             label("LblMethod", 6624, 1728, 3744, 585, "method", kTwelveBold),
             label("Label15", 432, 1872, 1290, 285, "Job Number:", kBold),
             label("txtjobnumber", 2016, 1872, 4035, 285, "txtjobnumber", kFont),
             label("Label16", 432, 2160, 1725, 285, "Boring Number:", kBold),
             label("txtboringnumber", 2016, 2160, 3735, 285, "txtboringnumber", kFont),
             label("Label17", 432, 2448, 1920, 435, "Water Table Depth:", kBold),
             label("Txtwatertable", 2448, 2448, 1575, 285, "Txtwatertable", kFont),
             label("LblOC", 432, 2736, 2985, 435, "Overburden Correction Depth:", kBold),
             label("txtOC", 3456, 2736, 1305, 300, "txtOC", kFont),
             label("LblDateTime", 5184, 2736, 2310, 285, "LblDateTime", kReportFont),
             label("Label18", 432, 3024, 1440, 285, "Anchor Use:", kBold),
             label("TxtAnchorTYpe", 2016, 3024, 1875, 288, "TxtAnchorTYpe", kFont),
             label("Lblfilename", 5184, 3024, 4185, 300, "Lblfilename", kReportFont),
             label("Lblcolb", 0, 3744, 570, 576, "Soil Type", kReportFont),
             label("Lblcolc", 576, 3744, 870, 576, "Depth", kReportFont),
             label("Lblcold", 1584, 3744, 720, 576, "Elev.", kReportFont),
             label("LblCole", 2448, 3744, 720, 576, "gamma (pcf)", kReportFont),
             label("LblColf", 3168, 3744, 870, 864, "psf at midpoint", kReportFont),
             label("Lblcolg", 4032, 3744, 855, 720, "cohesion (c) (ksf)", kReportFont),
             label("LblcolH", 4896, 3744, 870, 864, "Soil friction angle (degrees)", kReportFont),
             label("LblColI", 5760, 3744, 870, 864, "Interface friction angle", kReportFont),
             label("LblColJ", 6624, 3744, 855, 870, "Coefficient of Lateral Earth Pressure (K)=(Ko)", kReportFont),
             label("LblColK", 7488, 3744, 870, 864, "adhesion factor (psf)", kReportFont),
             label("LblColL", 8352, 3744, 861, 720, "As (ft2)", kReportFont),
             label("LblColM", 9216, 3744, 720, 864, "Qu", kReportFont),
         })
        header.add(std::move(c));

    ReportSection& detail = r->section(SectionRole::Detail);
    detail.height = 300;
    // The field positions are separate from those of the captions above: the caption of colc
    // starts at 576 and its field at 720. Moving a column means changing both places.
    const std::array<double, 12> lefts{0, 720, 1584, 2304, 3168, 4032, 4896, 5760, 6624, 7488, 8352, 9216};
    const std::array<double, 12> widths{720, 864, 720, 864, 864, 864, 855, 870, 855, 864, 870, 720};
    // Index 8 is colj, whose field is 300 high and fills the detail row; the others are 285.
    for (size_t i = 0; i < kColumns.size(); ++i)
        detail.add(field(kColumns[i], kColumns[i], lefts[i], widths[i], i == 8 ? 300 : 285));

    ReportSection& footer = r->section(SectionRole::ReportFooter);
    footer.height = 1080;
    footer.add(ReportControl::image(QStringLiteral("Image1"), QRectF(7056, 144, 3015, 855), reportLogo()));
    return r;
}

// Lays out a page for one method with fixed headings. The title goes in the report header, apart
// from the column captions in the page header, and there are no labels for job values.
std::unique_ptr<Report> makeGouvenotGrout()
{
    auto r = newFrictionReport(QStringLiteral("DataReport1"), 10080);
    ReportSection& top = r->section(SectionRole::ReportHeader);
    top.height = 708;
    top.add(label("Label1", 864, 288, 8496, 420, "Friction Load Capacity of Grout/Concrete Piers  GOUVENOT", kTitle));

    ReportSection& header = r->section(SectionRole::PageHeader);
    header.height = 912;
    // The captions go from 4896 straight to 7488, so none stands over coli and colj, in line with
    // the two empty entries of kGouvenot.
    for (ReportControl c : {
             label("Label2", 0, 0, 570, 420, "Soil Type", kReportFont),
             label("Label3", 576, 0, 864, 420, "Soil Layer From  ", kReportFont),
             label("Label9", 1584, 144, 432, 288, "To", kReportFont),
             label("Label5", 2448, 0, 720, 720, "Unit Weight (pcf)", kReportFont),
             label("Label6", 3168, 0, 855, 864, "Average overburden pressure (psf)", kReportFont),
             label("Label7", 4032, 0, 870, 435, "cohesion (c) (ksf)", kReportFont),
             label("Label8", 4896, 0, 870, 720, "Soil friction angle (degrees)", kReportFont),
             label("Label4", 7488, 0, 855, 864, "Average Friction Resistance (psf)", kReportFont),
             label("Label12", 8352, 0, 861, 864, "Pile Diameter (inches)", kReportFont),
             label("Label13", 9216, 0, 720, 720, "Friction Capacity (pounds)", kReportFont),
         })
        header.add(std::move(c));

    ReportSection& detail = r->section(SectionRole::Detail);
    detail.height = 300;
    // The names follow the column order, not their numbers: Text1 is the fifth and shows colf,
    // between Text5 for cole and Text6 for colg.
    const std::array<const char*, 12> names{"Text2", "Text3", "Text4", "Text5", "Text1", "Text6",
                                            "Text7", "Text8", "Text9", "Text10", "Text11", "Text12"};
    const std::array<double, 12> lefts{0, 720, 1584, 2304, 3168, 4032, 4896, 5760, 6624, 7488, 8352, 9216};
    const std::array<double, 12> widths{720, 855, 720, 870, 855, 870, 855, 870, 855, 855, 870, 720};
    for (size_t i = 0; i < kColumns.size(); ++i)
        detail.add(field(names[i], kColumns[i], lefts[i], widths[i], i == 8 ? 300 : 285));

    r->section(SectionRole::PageFooter).height = 360;
    ReportSection& footer = r->section(SectionRole::ReportFooter);
    footer.height = 1005;
    footer.add(ReportControl::image(QStringLiteral("Image1"), QRectF(6912, 144, 3015, 855), reportLogo()));
    return r;
}

// Writes the job's values first, so they are on the page even when the method turns out to be
// missing or unknown and the function returns early. The date and time are those of this call.
void setFrictionLabels(Report& r, document::JobDocument& doc)
{
    const JobValues h = jobValues(doc);
    setCaption(r, "txtjobname", h.jobName);
    setCaption(r, "txtjobnumber", h.jobNumber);
    setCaption(r, "txtboringnumber", h.boringNumber);
    setCaption(r, "LblDateTime", headerDateTime(platform::currentDateTime()));
    setCaption(r, "TxtAnchorTYpe", h.anchorType);
    setCaption(r, "Txtwatertable", h.waterTable);
    setCaption(r, "txtOC", h.overburdenCorrection);
    setCaption(r, "Lblfilename", h.file);

    // The captions describe the rows: those of the last anchor whose friction was computed, which
    // need not be the current one. Only before any friction rows were written does the current
    // anchor's method stand in.
    Value method = doc.job.report3Method;
    // A stored method wins over the current anchor: with "2" stored and an anchor of method "0"
    // current, the page keeps the US Navy captions.
    if (method.isNull()) {
        data::Recordset& anchors = doc.job.anchors();
        method = anchors.hasCurrent() ? anchors.field(QStringLiteral("method")) : Value::null();
    }
    // Reached with null when there is no current anchor or its method field is empty. LblMethod
    // and the column captions then keep the texts of the layout.
    if (method.isNull())
        return;
    const MethodCaptions* captions = captionsOf(method.toText());
    if (!captions)
        return;
    // The display setting chooses just the unit's text here; no row value is converted.
    const QString force = doc.job.mainWindow.displayMetric ? QStringLiteral("(kN)") : QStringLiteral("(kips)");
    setCaption(r, "LblMethod", QString::fromLatin1(captions->method));
    for (size_t i = 0; i < kCaptionLabels.size(); ++i)
        setCaption(r, kCaptionLabels[i], QString::fromLatin1(captions->columns[i]));
    // Must come after the loop, which has already set this label without its unit and would
    // otherwise overwrite it. In metric display a Gouvenot page ends up with "Friction Capacity
    // (kN)".
    setCaption(r, "LblColM", QString::fromLatin1(captions->columns.back()) + force);
}

} // namespace dorvik::reports
