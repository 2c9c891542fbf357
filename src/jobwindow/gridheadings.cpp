#include "jobwindow/gridheadings.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <utility>
#include <vector>

namespace dorvik::jobwindow {

namespace {

// The header's font as the heading of the current column is drawn: bold.
QFont boldHeadingFont(const QHeaderView& header)
{
    QFont bold = header.font();
    bold.setBold(true);
    return bold;
}

// The style draws a heading inside its section less a margin on either side.
int headingMargins(const QHeaderView& header)
{
    return 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
}

QString heading(const QTableView& grid, int column)
{
    return grid.model()->headerData(column, Qt::Horizontal).toString();
}

bool shownWithHeading(const QTableView& grid, int column)
{
    return !grid.horizontalHeader()->isSectionHidden(column) && !heading(grid, column).trimmed().isEmpty();
}

// The width a shown column needs for the longest word of its heading, and with `cells` for its widest
// cell text too.
int neededWidth(const QTableView& grid, int column, bool cells)
{
    const QFontMetrics metrics(boldHeadingFont(*grid.horizontalHeader()));
    int widest = 0;
    for (const QString& word : heading(grid, column).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    // No column is narrower than the header allows.
    const int forHeading =
        std::max(widest + headingMargins(*grid.horizontalHeader()), grid.horizontalHeader()->minimumSectionSize());
    if (!cells)
        return forHeading;
    // The view measures its cells as it draws them: the text, its margins and the grid line.
    return std::max(forHeading, static_cast<const QAbstractItemView&>(grid).sizeHintForColumn(column));
}

// Raises the heading row to the tallest heading as the columns now wrap it; never lowers it.
void raiseHeadingRow(QTableView& grid)
{
    QHeaderView* header = grid.horizontalHeader();
    const QFontMetrics metrics(boldHeadingFont(*header));
    const int margins = headingMargins(*header);
    int tallest = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (!shownWithHeading(grid, column))
            continue;
        const QRect box(0, 0, header->sectionSize(column) - margins, 100000);
        const int flags = int(header->defaultAlignment());
        tallest = std::max(tallest, metrics.boundingRect(box, flags, heading(grid, column)).height());
    }
    // A grid's caption bar stands above the headings, in the header's top margin.
    const int needed = tallest + margins + header->viewport()->y();
    if (header->minimumHeight() < needed)
        header->setMinimumHeight(needed);
}

void widenToNeeds(QTableView& grid, bool cells)
{
    QHeaderView* header = grid.horizontalHeader();
    if (!header || !grid.model())
        return;
    header->setDefaultAlignment(header->defaultAlignment() | Qt::Alignment(Qt::TextWordWrap));
    for (int column = 0; column < header->count(); ++column) {
        if (!shownWithHeading(grid, column))
            continue;
        const int needed = neededWidth(grid, column, cells);
        if (header->sectionSize(column) < needed)
            header->resizeSection(column, needed);
    }
    raiseHeadingRow(grid);
}

} // namespace

void fitHeadings(QTableView& grid)
{
    widenToNeeds(grid, false);
}

void fitColumnsToTexts(QTableView& grid)
{
    widenToNeeds(grid, true);
}

void shareWidthByTexts(QTableView& grid)
{
    QHeaderView* header = grid.horizontalHeader();
    if (!header || !grid.model())
        return;
    header->setDefaultAlignment(header->defaultAlignment() | Qt::Alignment(Qt::TextWordWrap));
    // Each shown column with the width its heading and cells need (measured once: the cells are many).
    std::vector<std::pair<int, int>> shown;
    int needs = 0;
    for (int column = 0; column < header->count(); ++column)
        if (!header->isSectionHidden(column)) {
            shown.emplace_back(column, neededWidth(grid, column, true));
            needs += shown.back().second;
        }
    if (shown.empty())
        return;
    // The visible width: the grid less its frame, its row selectors and a vertical scroll bar, whether
    // the rows need one yet or not.
    const QHeaderView* selectors = grid.verticalHeader();
    const int selectorsWidth =
        selectors->isHidden()
            ? 0
            : std::clamp(selectors->sizeHint().width(), selectors->minimumWidth(), selectors->maximumWidth());
    const int room = grid.width() - 2 * grid.frameWidth() - selectorsWidth
                     - grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid.verticalScrollBar());
    const int share = std::max(0, room - needs) / int(shown.size());
    for (const auto& [column, needed] : shown)
        header->resizeSection(column, needed + share);
    raiseHeadingRow(grid);
}

} // namespace dorvik::jobwindow
