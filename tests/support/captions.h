#pragma once
// The captions of a window that do not fit their boxes as placed: a label's one line wider than the box,
// or a wrapped text taller than it; an option's or check box's caption beside its mark wider than the
// box. Only what the window shows counts. Include it only in test programs that link Qt Widgets.

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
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
    return cut;
}

} // namespace dorvik::testing
