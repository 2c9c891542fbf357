// The Enter key in the job window: from an input box it moves to the next box in the Enter order (tab
// indexes 10 to 18), passing over a hidden box, and back to the job name after the last; from any other
// control of the window (an anchor button, a button) it moves to the job name. Leaving a box commits it,
// as a click elsewhere would. A grid keeps its own Enter: the cell being typed is stored and the cursor
// goes down a row, so what the user types next lands in the grid, never in a box they did not choose;
// in the grid's open soil-type list it takes the type highlighted.

#include "jobwindow/frmdocument.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include <functional>

namespace dorvik::jobwindow {

namespace {
constexpr int kFirstBoxTabIndex = 10;
constexpr const char* kKeyPreviewName = "enterWalkPreview";

// Sees every key press of the program before the control it goes to, as the window must.
class KeyPreview : public QObject {
public:
    KeyPreview(QObject* owner, std::function<bool(QObject*, QEvent*)> filter)
        : QObject(owner), filter_(std::move(filter))
    {
        setObjectName(QString::fromLatin1(kKeyPreviewName));
    }
    bool eventFilter(QObject* watched, QEvent* event) override { return filter_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> filter_;
};
} // namespace

void frmdocument::installEnterWalk()
{
    // Controls come and go (a grid's cell editor): the key is taken on its way to whichever has the focus.
    qApp->installEventFilter(new KeyPreview(this, [this](QObject* watched, QEvent* event) {
        return enterKeyEvent(watched, event);
    }));
}

void frmdocument::removeEnterWalk()
{
    if (QObject* preview = findChild<QObject*>(QString::fromLatin1(kKeyPreviewName), Qt::FindDirectChildrenOnly)) {
        qApp->removeEventFilter(preview);
        delete preview;
    }
}

bool frmdocument::enterKeyEvent(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Once, for the control that has the focus, when it is this window's (the key then goes on to its
    // parents, and a dialog of the window is a window of its own).
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || control != QApplication::focusWidget() || !isAncestorOf(control))
        return false;
    // Enter in the soil grid's open type list takes the type highlighted there, as a click would.
    if (control == LstSoils) {
        guarded([this] { LstSoils_Click(LstSoils->currentRow()); });
        return true;
    }
    for (DataGrid* grid : {DbgSoil, DbgProfiles, DBGfaults, DbgPlates}) {
        if (grid && (control == grid || grid->isAncestorOf(control))) {
            guarded([grid] { grid->enterKey(); });
            return true;
        }
    }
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
