#pragma once
// The order in which windows were raised, as a test sees it offscreen (no stacking there to read back):
// every raise of a watched window is noted. Include it only in test programs that link Qt Widgets.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace dorvik::testing {

class RaiseOrder : public QObject {
public:
    void watch(QWidget* window) { window->installEventFilter(this); }
    // The watched windows in the order of their raises, latest last.
    const std::vector<QPointer<QWidget>>& raised() const { return raised_; }
    QWidget* lastRaised() const { return raised_.empty() ? nullptr : raised_.back().data(); }
    void clear() { raised_.clear(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow())
                raised_.emplace_back(w);
        return false;
    }

private:
    std::vector<QPointer<QWidget>> raised_;
};

} // namespace dorvik::testing
