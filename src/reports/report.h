#pragma once
// The report layer: a report is a page layout of five sections (report header, page header, detail,
// page footer, report footer) holding labels, fields, lines and pictures placed in twips, bound to the
// recordset that its data source answers for its data member. The detail section is printed once per
// row, in the order of the rows; the page header and the page footer are printed on every page, the
// report header once above the first page header and the report footer once after the last row.
//
// Rendering goes page by page onto a QPainter whose coordinates are twips from the paper's top-left
// corner, so one layout serves a preview, the printer and PDF (printReport, writePdf). No widgets here:
// the report windows are built on top of this.
//
//   Report report;
//   report.margins = {500, 980, 0, 980};
//   report.section(SectionRole::PageHeader).height = 2685;
//   report.section(SectionRole::PageHeader).add(ReportControl::label("Label1", {3456, 0, 4755, 420}, "Title"));
//   report.section(SectionRole::Detail).add(ReportControl::field("Text1", {0, 0, 1872, 210}, "anchornumber"));
//   report.setDataSource(&source, "plates");
//   report.refresh();
//   writePdf(report, "summary.pdf");

#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace dorvik::data {
class Recordset;
}

namespace dorvik::reports {

class DataSource;

// A report that cannot be laid out or written (no device, a PDF file that cannot be made).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

inline constexpr double kTwipsPerPoint = 20.0;

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double points = 8.25;
    bool bold = false;
};

// The font a text of the report is painted in, its pixel size in twips.
QFont fontOf(const ReportFont& wanted);

enum class ControlKind { Label, Field, Line, Picture };

struct ReportControl {
    ControlKind kind = ControlKind::Label;
    QString name;
    // Place within its section, in twips. A line runs from the top-left corner to the bottom-right one.
    QRectF place;
    QString caption;    // a label's text; "%p" stands for the page number and "%P" for the page count
    QString dataField;  // a field's bound column, by name without regard to case
    Qt::Alignment alignment = Qt::AlignLeft;
    std::optional<ReportFont> font; // the report's font when unset
    bool visible = true;
    QImage picture;          // a picture, stretched over its place
    double lineWidth = 15;   // a line's width in twips

    static ReportControl label(const QString& name, const QRectF& place, const QString& caption,
                               Qt::Alignment alignment = Qt::AlignLeft,
                               std::optional<ReportFont> font = std::nullopt);
    static ReportControl field(const QString& name, const QRectF& place, const QString& dataField,
                               Qt::Alignment alignment = Qt::AlignLeft,
                               std::optional<ReportFont> font = std::nullopt);
    static ReportControl line(const QString& name, const QPointF& from, const QPointF& to, double width = 15);
    static ReportControl image(const QString& name, const QRectF& place, const QImage& picture);
};

struct ReportSection {
    QString name;
    double height = 0; // twips
    bool visible = true;
    std::vector<ReportControl> controls;

    ReportControl& add(ReportControl control);
    // A control by name, without regard to case; nullptr when the section has none of that name.
    ReportControl* control(const QString& name);
    const ReportControl* control(const QString& name) const;
};

// The sections by position: the page header is the second.
enum class SectionRole { ReportHeader = 0, PageHeader, Detail, PageFooter, ReportFooter };
inline constexpr int kSectionCount = 5;

// Where one section is printed on a page: its role, the row it shows (detail bands; -1 otherwise) and
// the top of the band in twips from the paper's top edge.
struct PlacedBand {
    SectionRole role = SectionRole::Detail;
    int row = -1;
    double top = 0;
};

struct ReportPage {
    std::vector<PlacedBand> bands;
};

class Report {
public:
    Report();

    QString title;               // the preview window's title
    double reportWidth = 0;      // twips; informative, the controls carry their own places
    QMarginsF margins;           // left, top, right, bottom, in twips from the paper's edges
    ReportFont font;             // the report font
    // The paper of the preview and of a PDF file written without a printer; a printer prints on the
    // paper its dialog left it with.
    QPageSize pageSize{QPageSize::Letter};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    ReportSection& section(SectionRole role) { return sections_[size_t(role)]; }
    const ReportSection& section(SectionRole role) const { return sections_[size_t(role)]; }
    ReportSection& section(int position) { return sections_.at(size_t(position)); }

    // A control by name in any section, without regard to case (labels of the page header first).
    ReportControl* control(const QString& name);

    // The binding: a data source and the member asked of it. The data source is not owned.
    void setDataSource(DataSource* source, const QString& dataMember);
    DataSource* dataSource() const { return source_; }
    const QString& dataMember() const { return member_; }
    // Asks the data source for the member and keeps the recordset it answers with; without a data source
    // the report has no rows. data::DataError from the data source passes to the caller, the rows shown
    // before stay.
    void refresh();
    // The rows to print (or none); a recordset may be set directly as well.
    const std::shared_ptr<data::Recordset>& rows() const { return rows_; }
    void setRows(std::shared_ptr<data::Recordset> rows) { rows_ = std::move(rows); }
    int rowCount() const;
    // The text a field shows in a row: the column's value as text, Null and a missing column as nothing.
    QString fieldText(int row, const QString& dataField) const;

    // The paper in twips, as the page size and orientation give it.
    QSizeF paperTwips() const;
    // The pages: every page begins with the page header (the first with the report header above it),
    // detail bands follow while they fit above the page footer, which closes every page. On the
    // report's own paper, or on `paper` (twips).
    std::vector<ReportPage> paginate() const { return paginate(paperTwips()); }
    std::vector<ReportPage> paginate(const QSizeF& paper) const;

    // Paints page `index` of `pages` on a painter whose coordinates are twips from the paper's corner.
    void paintPage(QPainter& painter, const std::vector<ReportPage>& pages, int index) const;

private:
    std::array<ReportSection, kSectionCount> sections_;
    DataSource* source_ = nullptr;
    QString member_;
    std::shared_ptr<data::Recordset> rows_;
};

// Prints every page on a paged device (a printer or a PDF writer), one device page per report page, on
// the paper the device holds (as the printer dialog left it, the same paper as a graph page's), the
// report laid out for it; returns the number of pages. ReportError when the device cannot be painted on.
int printReport(const Report& report, QPagedPaintDevice& device);

// Writes the report as a PDF file on the report's own paper, titled with the report's title.
// ReportError when the file cannot be written.
int writePdf(const Report& report, const QString& path);

// Page `index` as a picture at `dotsPerInch` (a preview of one page), white paper.
QImage pageImage(const Report& report, int index, double dotsPerInch = 96);

} // namespace dorvik::reports
