// The Enter key in the job window's input boxes: it moves to the next box in the Enter order (tab
// indexes 10 to 18), passing over a hidden box, and back to the job name after the last. Leaving a box
// commits it, as a click elsewhere would.

#include "jobwindow/frmdocument.h"

#include <QKeyEvent>
#include <QListWidget>

namespace dorvik::jobwindow {

namespace {
constexpr int kFirstBoxTabIndex = 10;
} // namespace

void frmdocument::installEnterWalk()
{
    for (BoundTextBox* box : {TxtJobname, txtboringno, TxtWatertable, txtcomments, Txtia, TxtDatumdepth, TxtDatumX,
                              TXTEL, TxtOC})
        box->installEventFilter(this);
}

bool frmdocument::enterKeyEvent(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (!qobject_cast<BoundTextBox*>(watched))
        return false;
    int code = 13;
    guarded([&] { Form_KeyPress(code); });
    return code == 0;
}

void frmdocument::Form_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13)
        return;
    // The input boxes by tab index, from 10.
    const std::array<BoundTextBox*, 9> order{TxtJobname, txtboringno, TxtWatertable, txtcomments, Txtia,
                                             TxtDatumdepth, TxtDatumX, TXTEL, TxtOC};
    QWidget* focused = focusWidget();
    int n = -1;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == focused)
            n = kFirstBoxTabIndex + int(i) + 1;
    bool moved = false;
    for (; n >= kFirstBoxTabIndex && n < kFirstBoxTabIndex + int(order.size()); ++n) {
        BoundTextBox* box = order[std::size_t(n - kFirstBoxTabIndex)];
        if (!box->isHidden()) {
            box->setFocus(Qt::TabFocusReason);
            moved = true;
            break;
        }
    }
    if (!moved && focused != LstSoils)
        TxtJobname->setFocus(Qt::TabFocusReason);
    KeyAscii = 0;
}

} // namespace dorvik::jobwindow
