// The report layer: pagination with the page header and page numbers on every page and a detail section
// longer than a page, rendered to PDF and read back as text.

#include "reporttesting.h"

#include "data/datacontrol.h"
#include "reports/report.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <memory>

using namespace dorvik;
using namespace dorvik::reports;
using namespace dorvik::reports::testing;

namespace {

// Rows "row 001" to "row <count>" of a one-column table in memory.
std::shared_ptr<data::Recordset> numberedRows(int count)
{
    std::shared_ptr<data::Connection> db = data::Connection::openInMemory();
    db->exec("CREATE TABLE lines (line TEXT, note TEXT)");
    for (int i = 1; i <= count; ++i)
        db->exec("INSERT INTO lines (line) VALUES (?)", {Value(QStringLiteral("row %1").arg(i, 3, 10, QChar('0')))});
    return std::make_shared<data::Recordset>(db, "lines");
}

// Letter paper (15840 twips high) with the summary's margins and sections: 980 + 2685 of header above,
// 1005 + 980 of footer below leave 10190 twips, 48 detail bands of 210; the first page gives 360 of them
// to the report header and holds 46.
Report pagedReport(int rows)
{
    Report r;
    r.title = "Paged";
    r.margins = QMarginsF(500, 980, 0, 980);
    r.section(SectionRole::ReportHeader).height = 360;
    r.section(SectionRole::ReportHeader).add(ReportControl::label("Opening", {0, 0, 4000, 240}, "OPENING WORDS"));
    ReportSection& header = r.section(SectionRole::PageHeader);
    header.height = 2685;
    header.add(ReportControl::label("Label1", {3456, 0, 4755, 420}, "PAGED HEADER",
                                    Qt::AlignLeft, ReportFont{"Arial", 14.25, false}));
    header.add(ReportControl::label("LblHidden", {288, 576, 2000, 285}, "NOT SHOWN")).visible = false;
    header.add(ReportControl::line("Rule", {0, 2600}, {10230, 2600}));
    ReportSection& detail = r.section(SectionRole::Detail);
    detail.height = 210;
    detail.add(ReportControl::field("Text1", {0, 0, 1872, 210}, "LINE", Qt::AlignRight));
    ReportSection& footer = r.section(SectionRole::PageFooter);
    footer.height = 1005;
    footer.add(ReportControl::label("Label2", {4608, 288, 2000, 240}, "Page %p of %P"));
    r.setRows(numberedRows(rows));
    return r;
}

} // namespace

TEST(ReportLayout, DetailLongerThanAPageBreaksAcrossPages)
{
    const Report r = pagedReport(150);
    const std::vector<ReportPage> pages = r.paginate();
    ASSERT_EQ(pages.size(), 4u);
    auto details = [&](const ReportPage& p) {
        return std::count_if(p.bands.begin(), p.bands.end(),
                             [](const PlacedBand& b) { return b.role == SectionRole::Detail; });
    };
    EXPECT_EQ(details(pages[0]), 46);
    EXPECT_EQ(details(pages[1]), 48);
    EXPECT_EQ(details(pages[3]), 150 - 46 - 2 * 48);

    // Page 1: report header, page header below it, the details, the footer at the bottom margin.
    const std::vector<PlacedBand>& first = pages[0].bands;
    EXPECT_EQ(first[0].role, SectionRole::ReportHeader);
    EXPECT_EQ(first[0].top, 980);
    EXPECT_EQ(first[1].role, SectionRole::PageHeader);
    EXPECT_EQ(first[1].top, 980 + 360);
    EXPECT_EQ(first.back().role, SectionRole::PageFooter);
    EXPECT_EQ(first.back().top, 15840 - 980 - 1005);
    // Later pages begin with the page header at the top margin and go on with the next row.
    EXPECT_EQ(pages[1].bands[0].role, SectionRole::PageHeader);
    EXPECT_EQ(pages[1].bands[0].top, 980);
    EXPECT_EQ(pages[1].bands[1].row, 46);
    EXPECT_EQ(pages[1].bands[1].top, 980 + 2685);
    for (const ReportPage& p : pages)
        for (const PlacedBand& b : p.bands)
            if (b.role == SectionRole::Detail) {
                EXPECT_LE(b.top + 210, 15840 - 980 - 1005);
            }
}

TEST(ReportLayout, NoRowsStillMakesOnePage)
{
    Report r = pagedReport(0);
    const std::vector<ReportPage> pages = r.paginate();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].bands.size(), 3u); // report header, page header, page footer
}

// A report footer that does not fit under the last row goes to a page of its own, with the page header.
TEST(ReportLayout, ReportFooterMovesToANewPageWhenFull)
{
    Report r = pagedReport(46);
    r.section(SectionRole::ReportFooter).height = 400;
    const std::vector<ReportPage> pages = r.paginate();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].bands[0].role, SectionRole::PageHeader);
    EXPECT_EQ(pages[1].bands[1].role, SectionRole::ReportFooter);
}

TEST(ReportLayout, ControlsByNameWithoutRegardToCase)
{
    Report r = pagedReport(1);
    ASSERT_NE(r.control("label1"), nullptr);
    EXPECT_EQ(r.control("LABEL1")->caption, "PAGED HEADER");
    EXPECT_EQ(r.section(1).control("lblhidden"), r.control("LblHidden"));
    EXPECT_EQ(r.control("no such label"), nullptr);
    EXPECT_EQ(r.fieldText(0, "line"), "row 001");
    EXPECT_EQ(r.fieldText(0, "note"), ""); // Null
    EXPECT_EQ(r.fieldText(0, "no such field"), "");
}

TEST(ReportPdf, HeaderAndPageNumberOnEveryPage)
{
    ensureGuiApplication();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("paged.pdf");
    const Report r = pagedReport(150);
    EXPECT_EQ(writePdf(r, pdf), 4);

    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 4);
    int next = 1;
    for (int i = 0; i < pages.size(); ++i) {
        const QString& page = pages[i];
        EXPECT_TRUE(page.contains("PAGED HEADER")) << "page " << i + 1;
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of 4").arg(i + 1))) << "page " << i + 1;
        EXPECT_FALSE(page.contains("NOT SHOWN"));
        EXPECT_EQ(page.contains("OPENING WORDS"), i == 0);
        // The rows continue in order from one page to the next.
        const QString firstRow = QStringLiteral("row %1").arg(next, 3, 10, QChar('0'));
        EXPECT_TRUE(page.contains(firstRow)) << "page " << i + 1 << " lacks " << firstRow.toStdString();
        while (next <= 150 && page.contains(QStringLiteral("row %1").arg(next, 3, 10, QChar('0'))))
            ++next;
        EXPECT_LT(page.indexOf("PAGED HEADER"), page.indexOf(firstRow));
    }
    EXPECT_EQ(next, 151);
}

// A printer prints every page of a report on the paper its dialog left it with, as it prints a graph
// page, the rows laid out anew for that paper; the printer keeps its paper for the next print.
struct PaperCase {
    const char* name;
    QPageSize::PageSizeId paper;
    const char* points; // the paper's width and height
    int pages; // of pagedReport(150): 46 + 48 a page on Letter, 51 + 53 on A4, 67 + 69 on Legal
};

class ReportOnThePrintersPaper : public ::testing::TestWithParam<PaperCase> {};

TEST_P(ReportOnThePrintersPaper, EveryPageIsOnThePaperThePrinterHolds)
{
    ensureGuiApplication();
    const PaperCase& c = GetParam();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("printed.pdf");
    {
        QPdfWriter printer(pdf);
        printer.setPageSize(QPageSize(c.paper));
        EXPECT_EQ(printReport(pagedReport(150), printer), c.pages);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), c.paper);
    }
    EXPECT_EQ(pdfPageSizes(pdf).join(' '), QStringList(c.pages, QString::fromLatin1(c.points)).join(' '));
    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), c.pages);
    EXPECT_TRUE(pages.back().contains("row 150"));
    EXPECT_TRUE(pages.back().contains(QStringLiteral("Page %1 of %1").arg(c.pages)));
}

INSTANTIATE_TEST_SUITE_P(Papers, ReportOnThePrintersPaper,
                         ::testing::Values(PaperCase{"A4", QPageSize::A4, "595x842", 3},
                                           PaperCase{"Letter", QPageSize::Letter, "612x792", 4},
                                           PaperCase{"Legal", QPageSize::Legal, "612x1008", 3}),
                         dorvik::testing::namedBy([](const PaperCase& c) { return c.name; }));

TEST(ReportPdf, UnwritableFileIsAnError)
{
    ensureGuiApplication();
    const Report r = pagedReport(1);
    EXPECT_THROW(writePdf(r, "/nonexistent-folder/x.pdf"), ReportError);
}
