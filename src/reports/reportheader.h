#pragma once
// What the report designers share in their page headers: the fonts, a header label, captions set by a
// label's name, the sections' design names, and the job values the headers show.

#include "reports/report.h"

#include <QMarginsF>
#include <QString>

#include <memory>

namespace dorvik::document {
class JobDocument;
}

namespace dorvik::reports::header {

inline const ReportFont kReportFont{QStringLiteral("Arial"), 8.25, false};
inline const ReportFont kFont{QStringLiteral("Arial"), 9.75, false};
inline const ReportFont kBold{QStringLiteral("Arial"), 9.75, true};

ReportControl label(const char* name, double left, double top, double width, double height, const QString& caption,
                    const ReportFont& font, Qt::Alignment align = Qt::AlignLeft);
ReportControl field(const char* name, const char* dataField, double left, double width, double height,
                    Qt::Alignment align = Qt::AlignLeft, std::optional<ReportFont> font = std::nullopt);

// Sets the caption of, or shows, the page-header label of that name (without regard to case) when the
// report has one.
void setCaption(Report& r, const char* name, const QString& text);
void show(Report& r, const char* name);

// Section4 report header, Section2 page header, Section1 detail, Section3 page footer, Section5 report
// footer.
void nameSections(Report& r);

// A report with no controls yet, as every report starts: its sections named, its title, width and margins (twips), the report font.
std::unique_ptr<Report> emptyReport(const QString& title, double width, const QMarginsF& margins);

// The job values of the headers, as stored (the run commits the job window's boxes first). Null reads
// as an empty text; the application type is capitalised ("tension" -> "Tension").
struct JobValues {
    QString jobName, jobNumber, boringNumber, waterTable, overburdenCorrection, anchorType, file;
};
JobValues jobValues(document::JobDocument& doc);

} // namespace dorvik::reports::header
