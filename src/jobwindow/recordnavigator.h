#pragma once
// The record navigator of a data control that is shown in its window: buttons to the first, the previous,
// the next and the last record on either side of the control's caption. A move never goes past the first
// or the last record; the window learns of it to show the record (a grid selects its row).

#include "data/datacontrol.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;

namespace dorvik::jobwindow {

class RecordNavigator : public QWidget {
    Q_OBJECT
public:
    RecordNavigator(data::DataControl& control, const QString& caption, QWidget* parent = nullptr);

    QString caption() const;
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

    // Called after every move that the buttons make.
    std::function<void()> moved;

    QToolButton* firstButton = nullptr;
    QToolButton* previousButton = nullptr;
    QToolButton* nextButton = nullptr;
    QToolButton* lastButton = nullptr;

private:
    void move(const std::function<void(data::Recordset&)>& step);

    data::DataControl& control_;
    QLabel* caption_ = nullptr;
};

} // namespace dorvik::jobwindow
