#pragma once
// The captions of a window that do not fit their boxes as placed: a label's one line wider than the box,
// or a wrapped text taller than it; an option's or check box's caption beside its mark wider than the
// box; a grid's column heading wider than its column (a word longer than the column, when headings
// wrap) or taller than the heading row; a grid's cell text wider than its column, within the margins
// the style draws it in. Only what the window shows counts; a column or row scrolled out of sight still
// counts. Besides, the shown columns of a grid that lie partly or wholly beyond its visible width.
// Include it only in test programs that link Qt Widgets.

#include <QCheckBox>
#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QWidget>

namespace dorvik::testing {

inline QStringList captionsThatDoNotFit(const QWidget& window)
{
    QStringList cut;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = label->text();
        if (!label->isVisibleTo(&window) || text.isEmpty() || Qt::mightBeRichText(text) || !label->pixmap().isNull())
            continue;
        const QRect box = label->contentsRect();
        const QFontMetrics metrics(label->font());
        const QRect needed = label->wordWrap()
                                 ? metrics.boundingRect(box, int(label->alignment()) | Qt::TextWordWrap, text)
                                 : metrics.boundingRect(QRect(0, 0, 100000, 1000), int(label->alignment()), text);
        if (needed.width() > box.width() || (label->wordWrap() && needed.height() > box.height()))
            cut << QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
                       .arg(label->objectName(), text)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(box.width())
                       .arg(box.height());
    }
    for (const QAbstractButton* option : window.findChildren<QAbstractButton*>()) {
        if (!option->isVisibleTo(&window) || option->text().isEmpty()
            || !(qobject_cast<const QRadioButton*>(option) || qobject_cast<const QCheckBox*>(option)))
            continue;
        const int needed = option->sizeHint().width();
        if (needed > option->width())
            cut << QStringLiteral("%1 \"%2\": %3 in %4").arg(option->objectName(), option->text()).arg(needed).arg(option->width());
    }
    for (const QHeaderView* header : window.findChildren<QHeaderView*>()) {
        if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(&window) || !header->model())
            continue;
        // The style draws a heading inside the section less its margin on either side; a heading may
        // reach into the margins above and below. A grid's caption bar stands above the sections.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QFontMetrics metrics(header->font());
        for (int section = 0; section < header->count(); ++section) {
            const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
            if (header->isSectionHidden(section) || text.trimmed().isEmpty())
                continue;
            const QVariant aligned = header->model()->headerData(section, Qt::Horizontal, Qt::TextAlignmentRole);
            const int flags = aligned.isValid() ? aligned.toInt() : int(header->defaultAlignment());
            const QRect box(0, 0, header->sectionSize(section) - 2 * margin, header->viewport()->height());
            const QRect needed = flags & Qt::TextWordWrap
                                     ? metrics.boundingRect(box, flags, text)
                                     : metrics.boundingRect(QRect(0, 0, 100000, 1000), flags, text);
            if (needed.width() > box.width() || needed.height() > box.height())
                cut << QStringLiteral("%1 heading \"%2\": %3x%4 in %5x%6")
                           .arg(header->parentWidget() ? header->parentWidget()->objectName() : QString(), text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(box.width())
                           .arg(box.height());
        }
    }
    for (const QTableView* grid : window.findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(&window) || !grid->model())
            continue;
        // The style draws a cell's text inside a margin on either side, left of the grid line.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1)
                            + (grid->showGrid() ? 1 : 0);
        const QFontMetrics metrics(grid->font());
        const QAbstractItemModel& model = *grid->model();
        for (int column = 0; column < model.columnCount(); ++column) {
            if (grid->isColumnHidden(column))
                continue;
            for (int row = 0; row < model.rowCount(); ++row) {
                const QString text = model.data(model.index(row, column)).toString();
                const int needed = metrics.horizontalAdvance(text) + margins;
                if (needed <= grid->columnWidth(column))
                    continue;
                // The first cut text of a column says enough.
                cut << QStringLiteral("%1 cell (%2, %3) \"%4\": %5 in %6")
                           .arg(grid->objectName())
                           .arg(row)
                           .arg(column)
                           .arg(text.left(40))
                           .arg(needed)
                           .arg(grid->columnWidth(column));
                break;
            }
        }
    }
    return cut;
}

// The headings of the grid's shown columns that do not lie wholly within its visible width, as it is
// scrolled now.
inline QStringList columnsOutOfSight(const QTableView& grid)
{
    QStringList out;
    const int width = grid.viewport()->width();
    for (int column = 0; grid.model() && column < grid.model()->columnCount(); ++column) {
        const int left = grid.columnViewportPosition(column);
        if (!grid.isColumnHidden(column) && (left < 0 || left + grid.columnWidth(column) > width))
            out << grid.model()->headerData(column, Qt::Horizontal).toString();
    }
    return out;
}

} // namespace dorvik::testing
