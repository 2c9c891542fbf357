/*
 * Turns a layout of sections and a recordset into pages and paints them. refresh keeps the
 * recordset that the data source answers with; paginate then plans which band stands where from
 * section heights, visibility and the row count, and paintPage draws one page of that plan,
 * reading the field values as it goes. The plan holds row numbers, not values, so the rows should
 * stay the same between the two steps. Printing, PDF output and the page picture share this path:
 * each scales its painter so that one unit is a twip.
 */
#include "reports/report.h"

#include "core/units.h"
#include "data/datacontrol.h"
#include "reports/datasources.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace dorvik::reports {

ReportControl ReportControl::label(const QString& name, const QRectF& place, const QString& caption,
                                   Qt::Alignment alignment, std::optional<ReportFont> font)
{
    ReportControl c;
    c.kind = ControlKind::Label;
    c.name = name;
    c.place = place;
    c.caption = caption;
    c.alignment = alignment;
    c.font = std::move(font);
    return c;
}

ReportControl ReportControl::field(const QString& name, const QRectF& place, const QString& dataField,
                                   Qt::Alignment alignment, std::optional<ReportFont> font)
{
    ReportControl c = label(name, place, QString(), alignment, std::move(font));
    c.kind = ControlKind::Field;
    c.dataField = dataField;
    return c;
}

ReportControl ReportControl::line(const QString& name, const QPointF& from, const QPointF& to, double width)
{
    ReportControl c;
    c.kind = ControlKind::Line;
    c.name = name;
    // The two points are kept as opposite corners without being put in order, so a line that rises
    // to the right has a negative height here and is still drawn from `from` to `to`.
    c.place = QRectF(from, to);
    c.lineWidth = width;
    return c;
}

ReportControl ReportControl::image(const QString& name, const QRectF& place, const QImage& picture)
{
    ReportControl c;
    c.kind = ControlKind::Picture;
    c.name = name;
    c.place = place;
    c.picture = picture;
    return c;
}

ReportControl& ReportSection::add(ReportControl control)
{
    controls.push_back(std::move(control));
    // The reference points into the vector, so the next add may leave it dangling; finish changing
    // a control before adding another.
    return controls.back();
}

ReportControl* ReportSection::control(const QString& name)
{
    for (ReportControl& c : controls)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ReportControl* ReportSection::control(const QString& name) const
{
    // The cast only reuses the lookup above, which changes nothing in the section.
    return const_cast<ReportSection*>(this)->control(name);
}

// ---------------------------------------------------------------------------------------------------

Report::Report()
{
    // The order must follow SectionRole, because section() uses the role's number as the index
    // into sections_.
    const char* names[kSectionCount] = {"ReportHeader", "PageHeader", "Detail", "PageFooter", "ReportFooter"};
    for (int i = 0; i < kSectionCount; ++i)
        sections_[size_t(i)].name = QString::fromLatin1(names[i]);
}

ReportControl* Report::control(const QString& name)
{
    // A name used in several sections resolves to the page header's control; after that the
    // sections are searched from top to bottom.
    if (ReportControl* c = section(SectionRole::PageHeader).control(name))
        return c;
    for (ReportSection& s : sections_)
        if (ReportControl* c = s.control(name))
            return c;
    return nullptr;
}

void Report::setDataSource(DataSource* source, const QString& dataMember)
{
    source_ = source;
    member_ = dataMember;
}

void Report::refresh()
{
    if (!source_) {
        rows_.reset();
        return;
    }
    rows_ = source_->getDataMember(member_);
}

int Report::rowCount() const
{
    return rows_ ? rows_->recordCount() : 0;
}

QString Report::fieldText(int row, const QString& dataField) const
{
    // Bands other than detail carry row -1, so a field placed in a header or footer ends here and
    // prints nothing.
    if (!rows_ || row < 0 || row >= rows_->recordCount())
        return QString();
    const int f = rows_->fieldIndex(dataField);
    if (f < 0)
        return QString();
    return rows_->valueAt(row, f).toText();
}

QSizeF Report::paperTwips() const
{
    // The size comes in portrait and is turned for landscape: Letter is 612 by 792 points, so
    // 12240 by 15840 twips upright and 15840 by 12240 on its side.
    QSizeF points = pageSize.size(QPageSize::Point);
    if (orientation == QPageLayout::Landscape)
        points.transpose();
    return points * kTwipsPerPoint;
}

std::vector<ReportPage> Report::paginate(const QSizeF& paper) const
{
    // A section of zero height counts as absent, so its controls are not painted even when it is
    // marked visible. The detail section is tested for visibility alone.
    auto shown = [&](SectionRole role) {
        const ReportSection& s = section(role);
        return s.visible && s.height > 0;
    };
    // The lower limit for body bands, and the fixed top of the page footer. On upright Letter with
    // a bottom margin of 980 and a footer of 300 twips it is 15840 - 980 - 300 = 14560.
    const double footerTop =
        paper.height() - margins.bottom() - (shown(SectionRole::PageFooter) ? section(SectionRole::PageFooter).height : 0);

    std::vector<ReportPage> pages;
    double y = 0;
    int bodyBands = 0; // detail and report-footer bands on the current page
    auto place = [&](SectionRole role, int row = -1) {
        pages.back().bands.push_back(PlacedBand{role, row, y});
        y += section(role).height;
    };
    auto startPage = [&](bool first) {
        pages.emplace_back();
        y = margins.top();
        bodyBands = 0;
        if (first && shown(SectionRole::ReportHeader))
            place(SectionRole::ReportHeader);
        if (shown(SectionRole::PageHeader))
            place(SectionRole::PageHeader);
    };
    auto endPage = [&] {
        if (shown(SectionRole::PageFooter))
            pages.back().bands.push_back(PlacedBand{SectionRole::PageFooter, -1, footerTop});
    };
    // A band that does not fit goes to the next page, unless the page holds no band yet: a band taller
    // than the room between header and footer still gets a page of its own.
    auto makeRoom = [&](double height) {
        if (y + height > footerTop && bodyBands > 0) {
            endPage();
            startPage(false);
        }
        // Counted after a possible page change, since startPage sets the count back to zero; the
        // band about to be placed is then the first on its new page.
        ++bodyBands;
    };

    // Runs before any row is looked at, so a report without rows still gives one page with its
    // headers and footers.
    startPage(true);
    if (section(SectionRole::Detail).visible) {
        const double height = section(SectionRole::Detail).height;
        for (int row = 0; row < rowCount(); ++row) {
            makeRoom(height);
            place(SectionRole::Detail, row);
        }
    }
    if (shown(SectionRole::ReportFooter)) {
        makeRoom(section(SectionRole::ReportFooter).height);
        place(SectionRole::ReportFooter);
    }
    endPage();
    return pages;
}

QFont fontOf(const ReportFont& wanted)
{
    QFont f(wanted.family);
    // For example, 8.25 points give 8.25 * 20 = 165 units. At least 1 is kept because Qt rejects a
    // pixel size of zero or less.
    f.setPixelSize(std::max(1, int(std::lround(wanted.points * kTwipsPerPoint)))); // the painter counts twips
    f.setBold(wanted.bold);
    return f;
}

namespace {

void paintText(QPainter& p, const QRectF& r, const QString& text, const ReportControl& c, const ReportFont& font)
{
    if (text.isEmpty())
        return;
    const QFont f = fontOf(font);
    p.setFont(f);
    // Blanks at the end of a text place it, as they do at the start: a right-aligned "N" followed by
    // blanks stands left of the column's edge. A text longer than its box is shown whole.
    int flags = int(c.alignment) | Qt::TextDontClip | Qt::TextIncludeTrailingSpaces;
    const double line = QFontMetricsF(f).height();
    // Only a box with room for two lines wraps its text; in a lower box the text stays on one line
    // and may run past the sides.
    if (r.height() >= 2 * line)
        flags |= Qt::TextWordWrap | Qt::AlignTop;
    else
        // One line stands in the middle of its box, so a line taller than a band (a title in a large
        // font) reaches as far into the band above as into the one below.
        flags |= r.height() < line ? Qt::AlignVCenter : Qt::AlignTop;
    p.drawText(r, flags, text);
}

} // namespace

void Report::paintPage(QPainter& p, const std::vector<ReportPage>& pages, int index) const
{
    if (index < 0 || index >= int(pages.size()))
        return;
    p.save();
    p.setPen(Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString pageNumber = QString::number(index + 1);
    const QString pageCount = QString::number(pages.size());
    for (const PlacedBand& band : pages[size_t(index)].bands) {
        const ReportSection& s = section(band.role);
        const QPointF origin(margins.left(), band.top);
        for (const ReportControl& c : s.controls) {
            if (!c.visible)
                continue;
            const QRectF r = c.place.translated(origin);
            switch (c.kind) {
            case ControlKind::Label: {
                QString text = c.caption;
                // The replacement minds letter case, which keeps the two marks apart: "%p of %P"
                // on the second of three pages becomes "2 of 3".
                text.replace(QLatin1String("%p"), pageNumber).replace(QLatin1String("%P"), pageCount);
                paintText(p, r, text, c, c.font.value_or(font));
                break;
            }
            case ControlKind::Field:
                paintText(p, r, fieldText(band.row, c.dataField), c, c.font.value_or(font));
                break;
            case ControlKind::Line:
                // The width is in twips like the places, so it scales with the page: 15 twips are
                // 0.75 point, one pixel at 96 dots per inch. The black pen is put back afterwards
                // because the texts are drawn with the current pen.
                p.setPen(QPen(Qt::black, c.lineWidth));
                p.drawLine(r.topLeft(), r.bottomRight());
                p.setPen(Qt::black);
                break;
            case ControlKind::Picture:
                if (!c.picture.isNull())
                    p.drawImage(r, c.picture);
                break;
            }
        }
    }
    p.restore();
}

// ---------------------------------------------------------------------------------------------------

int printReport(const Report& report, QPagedPaintDevice& device)
{
    // The report places everything from the paper's edges; a printer that cannot print to the edge
    // keeps its least margins, and the painter is moved back by them below.
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // Read from the device after the margins were set and not from the report's own page size, so
    // the page breaks fit the paper that is really used.
    const std::vector<ReportPage> pages =
        report.paginate(device.pageLayout().fullRect(QPageLayout::Point).size() * kTwipsPerPoint);

    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("The report \"%1\" cannot be printed on this device.").arg(report.title));
    const QPointF printableCorner = device.pageLayout().paintRect(QPageLayout::Point).topLeft() * kTwipsPerPoint;
    for (int i = 0; i < int(pages.size()); ++i) {
        // Beginning the painter already opened the first page, so a new one is asked for only from
        // the second on.
        if (i > 0 && !device.newPage()) {
            painter.end();
            throw ReportError(QStringLiteral("The report \"%1\" could not begin page %2.").arg(report.title).arg(i + 1));
        }
        painter.save();
        // Scaling comes first so that the shift below is counted in twips. The save and restore
        // around each page keep both from adding up from one page to the next.
        painter.scale(device.logicalDpiX() / kTwipsPerInch, device.logicalDpiY() / kTwipsPerInch);
        painter.translate(-printableCorner);
        report.paintPage(painter, pages, i);
        painter.restore();
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("The report \"%1\" could not be finished.").arg(report.title));
    return int(pages.size());
}

int writePdf(const Report& report, const QString& path)
{
    QPdfWriter writer(path);
    // Size and orientation must be set before printing, because printReport lays the pages out on
    // the paper the writer reports.
    writer.setPageSize(report.pageSize);
    writer.setPageOrientation(report.orientation);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Quorlex"));
    try {
        return printReport(report, writer);
    } catch (const ReportError&) {
        // Replaces the message about the device with one that names the file; other kinds of
        // exception pass through unchanged.
        throw ReportError(QStringLiteral("The report cannot be written to \"%1\".").arg(path));
    }
}

QImage pageImage(const Report& report, int index, double dotsPerInch)
{
    const double scale = dotsPerInch / kTwipsPerInch;
    const QSizeF paper = report.paperTwips() * scale;
    // Rounded up so that a fraction of a pixel does not cut off the right or bottom edge of the
    // paper.
    QImage image(QSize(int(std::ceil(paper.width())), int(std::ceil(paper.height()))), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    // An index outside the pages paints nothing, and the caller receives a blank white sheet.
    report.paintPage(painter, report.paginate(), index);
    return image;
}

} // namespace dorvik::reports
