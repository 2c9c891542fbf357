#include "platform/qt/windowstacking.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace dorvik::platform {

void keepAbove(QWidget* opened, QWidget* opener)
{
    if (!opened || !opener || opened == opener)
        return;
    // The mark is held by the native windows: both need theirs.
    opened->winId();
    opener->window()->winId();
    opened->windowHandle()->setTransientParent(opener->window()->windowHandle());
}

namespace {
// How many openers up from `window` the `opener` stands: 1 for a window it opened itself, 0 for none.
int openedDepth(const QWidget* window, const QWidget* opener)
{
    if (!window || !opener)
        return 0;
    const QWindow* tool = opener->window()->windowHandle();
    if (!tool || !window->windowHandle())
        return 0;
    int depth = 1;
    for (const QWindow* w = window->windowHandle()->transientParent(); w; w = w->transientParent(), ++depth)
        if (w == tool)
            return depth;
    return 0;
}
} // namespace

bool isOpenedBy(const QWidget* window, const QWidget* opener)
{
    return openedDepth(window, opener) > 0;
}

void raiseWithOpened(QWidget* opener)
{
    opener->raise();
    // Each window above the one that opened it.
    std::vector<std::pair<int, QWidget*>> opened;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (const int depth = w->isVisible() ? openedDepth(w, opener) : 0; depth > 0)
            opened.emplace_back(depth, w);
    std::stable_sort(opened.begin(), opened.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, w] : opened)
        w->raise();
}

} // namespace dorvik::platform
