#include "jobwindow/gridheadings.h"

#include <QAbstractItemModel>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace dorvik::jobwindow {

void fitHeadings(QTableView& grid)
{
    QHeaderView* header = grid.horizontalHeader();
    if (!header || !grid.model())
        return;
    header->setDefaultAlignment(header->defaultAlignment() | Qt::Alignment(Qt::TextWordWrap));
    // Measured bold: the heading of the current column is drawn bold.
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // The style draws a heading inside its section less a margin on either side.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int tallest = 0;
    for (int column = 0; column < header->count(); ++column) {
        const QString heading = grid.model()->headerData(column, Qt::Horizontal).toString();
        if (header->isSectionHidden(column) || heading.trimmed().isEmpty())
            continue;
        int widest = 0;
        for (const QString& word : heading.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        if (header->sectionSize(column) < widest + margins)
            header->resizeSection(column, widest + margins);
        const QRect box(0, 0, header->sectionSize(column) - margins, 100000);
        tallest = std::max(tallest, metrics.boundingRect(box, int(header->defaultAlignment()), heading).height());
    }
    // A grid's caption bar stands above the headings, in the header's top margin.
    const int needed = tallest + margins + header->viewport()->y();
    if (header->minimumHeight() < needed)
        header->setMinimumHeight(needed);
}

} // namespace dorvik::jobwindow
