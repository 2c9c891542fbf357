/*
 * Builds the button row and turns a click into a step on the data control's recordset. The four
 * public moves differ only in the small function they hand to move, which checks that there is a
 * record to go to, runs the step and then calls moved. The control is held by reference, so it
 * must outlive the widget.
 */
#include "jobwindow/recordnavigator.h"

#include "data/eventguard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace dorvik::jobwindow {

RecordNavigator::RecordNavigator(data::DataControl& control, const QString& caption, QWidget* parent)
    : QWidget(parent), control_(control)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto button = [this, row](const QString& text, const QString& tip, void (RecordNavigator::*step)()) {
        auto* b = new QToolButton(this);
        b->setText(text);
        b->setToolTip(tip);
        // A click leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        data::connectGuarded(b, &QToolButton::clicked, this, data::ScopeSource{}, [this, step] { (this->*step)(); });
        row->addWidget(b);
        return b;
    };
    firstButton = button(QStringLiteral("|<"), QStringLiteral("First record"), &RecordNavigator::moveFirst);
    previousButton = button(QStringLiteral("<"), QStringLiteral("Previous record"), &RecordNavigator::movePrevious);
    caption_ = new QLabel(caption, this);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFrameShape(QFrame::Panel);
    caption_->setFrameShadow(QFrame::Sunken);
    row->addWidget(caption_, 1);
    nextButton = button(QStringLiteral(">"), QStringLiteral("Next record"), &RecordNavigator::moveNext);
    lastButton = button(QStringLiteral(">|"), QStringLiteral("Last record"), &RecordNavigator::moveLast);
}

QString RecordNavigator::caption() const
{
    return caption_->text();
}

void RecordNavigator::moveFirst()
{
    move([](data::Recordset& rs) { rs.moveFirst(); });
}

void RecordNavigator::movePrevious()
{
    move([](data::Recordset& rs) {
        // Without a current record there is no position to step back from, so the first record is
        // taken; at position 0 nothing moves.
        if (!rs.hasCurrent())
            rs.moveFirst();
        else if (rs.absolutePosition() > 0)
            rs.movePrevious();
    });
}

void RecordNavigator::moveNext()
{
    move([](data::Recordset& rs) {
        if (!rs.hasCurrent())
            rs.moveLast();
        else if (rs.absolutePosition() < rs.recordCount() - 1)
            rs.moveNext();
    });
}

void RecordNavigator::moveLast()
{
    move([](data::Recordset& rs) { rs.moveLast(); });
}

void RecordNavigator::move(const std::function<void(data::Recordset&)>& step)
{
    data::guardEvent([&] {
        // The steps rely on this check: they run only on an open recordset with at least one
        // record.
        if (!control_.isOpen() || control_.recordset().recordCount() == 0)
            return;
        step(control_.recordset());
        // Called even when the step stayed at the first or last record.
        if (moved)
            moved();
    });
}

} // namespace dorvik::jobwindow
