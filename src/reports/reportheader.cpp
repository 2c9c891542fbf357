/*
 * Builds the parts the report layouts share and reads the job values their headers print. A layout
 * starts from emptyReport, then receives controls made by label and field. Later a labelling
 * function takes one JobValues snapshot from the job and writes it in with setCaption, which finds
 * page-header controls by name, so a name used there has to match the one given in the layout.
 */
#include "reports/reportheader.h"

#include "document/jobdocument.h"
#include "engine/module1.h"

namespace dorvik::reports::header {

ReportControl label(const char* name, double left, double top, double width, double height, const QString& caption,
                    const ReportFont& font, Qt::Alignment align)
{
    return ReportControl::label(QString::fromLatin1(name), QRectF(left, top, width, height), caption, align, font);
}

// The control is placed at the top edge of its section, so a detail row built from these fields is
// one line high.
ReportControl field(const char* name, const char* dataField, double left, double width, double height,
                    Qt::Alignment align, std::optional<ReportFont> font)
{
    return ReportControl::field(QString::fromLatin1(name), QRectF(left, 0, width, height),
                                QString::fromLatin1(dataField), align, std::move(font));
}

// A name the page header lacks is skipped without a report, so a misspelt name leaves the design
// caption standing.
void setCaption(Report& r, const char* name, const QString& text)
{
    if (ReportControl* c = r.section(SectionRole::PageHeader).control(QString::fromLatin1(name)))
        c->caption = text;
}

void show(Report& r, const char* name)
{
    if (ReportControl* c = r.section(SectionRole::PageHeader).control(QString::fromLatin1(name)))
        c->visible = true;
}

void nameSections(Report& r)
{
    r.section(SectionRole::ReportHeader).name = QStringLiteral("Section4");
    r.section(SectionRole::PageHeader).name = QStringLiteral("Section2");
    r.section(SectionRole::Detail).name = QStringLiteral("Section1");
    r.section(SectionRole::PageFooter).name = QStringLiteral("Section3");
    r.section(SectionRole::ReportFooter).name = QStringLiteral("Section5");
}

std::unique_ptr<Report> emptyReport(const QString& title, double width, const QMarginsF& margins)
{
    auto r = std::make_unique<Report>();
    nameSections(*r);
    r->title = title;
    r->reportWidth = width;
    r->margins = margins;
    r->font = kReportFont;
    return r;
}

namespace {

QString textOf(const Value& v) { return v.isNull() ? QString() : v.toText(); }

QString capitalised(const Value& v)
{
    // Trimming comes first, so that a leading blank is not taken for the letter to raise: "
    // TENSION" gives "Tension". Blank text stays empty.
    const QString t = textOf(v).trimmed();
    return t.isEmpty() ? t : t.left(1).toUpper() + t.mid(1).toLower();
}

} // namespace

JobValues jobValues(document::JobDocument& doc)
{
    engine::JobContext& job = doc.job;
    auto stored = [&](const char* name) { return engine::jobInfoField(job, QString::fromLatin1(name)); };
    JobValues h;
    h.jobName = textOf(stored("JobName"));
    h.jobNumber = textOf(stored("jobnumber"));
    h.boringNumber = textOf(stored("BoringNo"));
    h.waterTable = textOf(stored("watertable"));
    h.overburdenCorrection = textOf(stored("overburdencorrection"));
    h.anchorType = capitalised(stored("anchortype"));
    // The file name comes from the database behind the JobInfo control, not from a stored job
    // field.
    h.file = job.controls.JobInfo.databaseName();
    return h;
}

} // namespace dorvik::reports::header
