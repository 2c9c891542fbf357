/*
 * Text boxes and a grid that show records of a data control and move with it. A box remembers the
 * record it was filled from and the text it was given, and the difference between that text and
 * the present one marks an unsaved edit. In the grid, typed text goes from the cell editor through
 * the model, whose validation and error hooks set a shared refusal flag that the commit reads
 * back. Moving the current cell moves the recordset, while a resync moves the cell to the
 * recordset's record. Two flags keep these directions apart: one stops the cell handler entirely,
 * the other only silences its signal.
 */
#include "jobwindow/boundcontrols.h"

#include "jobwindow/jobtables.h"

#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <algorithm>
#include <utility>

namespace dorvik::jobwindow {

QString cellTextLaidOut(QString text, int width)
{
    // For a cell 100 pixels wide the limit is 100 * 4 + 64 = 464 characters; a shorter text comes
    // back unchanged. The width is widened to qsizetype before multiplying, so a huge width cannot
    // overflow an int.
    if (width <= 0)
        return text; // measuring a column to its contents: the whole text counts
    // No character that shows is narrower than a quarter of a pixel.
    const qsizetype room = qsizetype(width) * 4 + 64;
    if (text.size() > room)
        text.truncate(room);
    return text;
}

namespace {

// Lays out no more of a cell's text than the cell can show (cellTextLaidOut).
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call must come first: it fills option->text from the model, and only then is
        // there a text to shorten. The model's own value keeps its full length.
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = cellTextLaidOut(std::move(option->text), option->rect.width());
    }
};

} // namespace

bool keepOrPutBack(QLineEdit& box, const QString& refusal, QString& lastGood)
{
    if (refusal.isEmpty()) {
        lastGood = box.text();
        return false;
    }
    box.setText(lastGood);
    return true;
}

void runOnceLater(QObject* context, bool& pending, std::function<void()> work)
{
    if (pending)
        return;
    // Set before the call is queued, so that further requests in the same turn return above. If a
    // direct call clears the flag and a new request then queues a second run, the first run to
    // arrive does the work and the other finds the flag cleared.
    pending = true;
    // With `context` as the receiver, Qt drops the queued call if that object is destroyed first.
    // This matters because the lambda holds `pending` by reference, and it is a member of that
    // object.
    QMetaObject::invokeMethod(
        context, [&pending, work = std::move(work)] {
            if (pending)
                work();
        },
        Qt::QueuedConnection);
}

BoundTextBox::BoundTextBox(data::DataControl* control, QString field, QWidget* parent)
    : QLineEdit(parent), control_(control), field_(std::move(field))
{
}

Value BoundTextBox::fieldValue() const
{
    return control_ ? currentField(*control_, field_) : Value::null();
}

void BoundTextBox::showRecord()
{
    // Forgotten first, so that a closed control or an empty recordset leaves the box tied to no
    // record instead of the previous one.
    shownRecord_.reset();
    if (control_ && control_->isOpen() && control_->recordset().hasCurrent())
        shownRecord_ = control_->recordset().bookmark();
    showText(fieldValue().toText());
}

void BoundTextBox::followRecord()
{
    if (!hasPendingEdit())
        showRecord();
}

void BoundTextBox::showText(const QString& text)
{
    // Stored before setText, which emits textChanged at once: a slot that asks hasPendingEdit()
    // then already compares with the new text.
    shownText_ = text;
    // An equal text is not set again, since setText would drop the user's cursor position,
    // selection and undo history.
    if (text != this->text()) {
        setText(text);
        // A value longer than the box (an unrounded angle) reads from its start, not its end.
        setCursorPosition(0);
    }
}

int BoundTextBox::shownRow() const
{
    if (!shownRecord_ || !control_ || !control_->isOpen())
        return -1;
    // Looked up at each call from the bookmark, because a reread can give the same record another
    // position.
    return control_->recordset().rowOf(*shownRecord_);
}

void BoundTextBox::selectStartForTyping(int count)
{
    // With the focus the selection is made now and an older waiting count is dropped; without it
    // the count waits for focusInEvent.
    if (hasFocus()) {
        selectOnFocus_.reset();
        selectStart(count);
    } else {
        selectOnFocus_ = count;
        deselect();
    }
}

void BoundTextBox::selectStart(int count)
{
    // With count 5 and the text "abc", selected is 3 and setSelection(3, -3) runs backwards from
    // position 3, leaving the cursor at 0. An empty text gives 0 and selects nothing.
    const int selected = std::min<int>(count, int(text().size()));
    setSelection(selected, -selected);
}

void BoundTextBox::focusInEvent(QFocusEvent* event)
{
    // QLineEdit may select the whole text when the focus comes by Tab, so the waiting selection is
    // applied after it and replaces that one. The exchange empties the count, so it serves for one
    // focus only.
    QLineEdit::focusInEvent(event);
    if (const std::optional<int> count = std::exchange(selectOnFocus_, std::nullopt))
        selectStart(*count);
}

void BoundTextBox::mousePressEvent(QMouseEvent* event)
{
    selectOnFocus_.reset();
    QLineEdit::mousePressEvent(event);
}

void BoundTextBox::focusOutEvent(QFocusEvent* event)
{
    // The signal follows the base handling and is sent whatever the reason for the focus loss,
    // including a popup menu or a switch to another window.
    QLineEdit::focusOutEvent(event);
    emit lostFocus();
}

// -----------------------------------------------------------------------------------------------------

DataGrid::DataGrid(data::DataControl* control, std::vector<Column> columns, QWidget* parent)
    : QTableView(parent), model_(new data::RecordsetModel(control, std::move(columns), this))
{
    // Must precede the connection to selectionModel() below, because setModel gives the view a new
    // selection model and a connection to the old one would report nothing.
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    verticalHeader()->setDefaultSectionSize(18);
    model_->validateEdit = [this](int column, const QString& text) {
        const bool taken = !validateEdit || validateEdit(column, text);
        // A refusal is only added here, never cleared, so a later accepted check cannot hide it;
        // commitOpenEdit clears the flag before it stores a text.
        refused_ = refused_ || !taken;
        return taken;
    };
    model_->reportError = [this](const QString& message) {
        refused_ = true;
        if (reportError)
            reportError(message);
    };
    connect(model_, &data::RecordsetModel::cellWritten, this, [this](int, int column) { emit afterColUpdate(column); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                onCurrentCellChanged(current.row(), current.column(), previous.row(), previous.column());
            });
    // A resync replaces the rows: the current cell goes to the recordset's current record, untold.
    // The cursor on the new-record line stays there: the user is typing a new row.
    connect(model_, &data::RecordsetModel::rowsAboutToBeSynced, this, [this] {
        // While this is set, onCurrentCellChanged returns at once, so cell changes during the row
        // replacement neither move the recordset nor emit rowColChange. The column is noted now
        // because the current cell may be lost; with no current cell, -1 becomes column 0.
        loading_ = true;
        syncColumn_ = std::max(0, currentColumn());
        syncOnNewLine_ = model_->isAddNewRow(currentRow());
    });
    connect(model_, &data::RecordsetModel::rowsSynced, this, [this] {
        // The resync picks the current record itself, so a follow still queued by
        // rowAddedElsewhere has nothing left to do, and clearing the flag turns it into a no-op.
        followPending_ = false;
        // The new-record line is looked for as the last row of the new set, since its row number
        // may have changed; if the model no longer has one, the current record is selected
        // instead.
        if (syncOnNewLine_ && model_->isAddNewRow(rowCount() - 1))
            setCurrentIndex(model_->index(rowCount() - 1, syncColumn_));
        else
            selectCurrentRecord();
        loading_ = false;
    });
    // A row added elsewhere (not typed here) becomes current on the next turn, as after a reload.
    connect(model_, &data::RecordsetModel::rowAddedElsewhere, this, [this] {        runOnceLater(this, followPending_, [this] {
            // runOnceLater leaves clearing the flag to the work; if it stayed set, no later follow
            // would be queued and reloadPending() would keep answering true.
            followPending_ = false;
            loading_ = true;
            syncColumn_ = std::max(0, currentColumn());
            selectCurrentRecord();
            loading_ = false;
        });
    });
}

// Uses syncColumn_, which callers set beforehand together with loading_, so that selecting the
// cell does not act back on the recordset.
void DataGrid::selectCurrentRecord()
{
    data::DataControl* c = control();
    if (!c || !c->isOpen())
        return;
    data::Recordset& rs = c->recordset();
    // A recordset that has rows but stands on none is put on its first, so that the grid gets a
    // current row.
    if (!rs.hasCurrent() && rs.recordCount() > 0)
        rs.moveFirst();
    if (rs.hasCurrent()) {
        const int row = model_->rowOfRecord(rs.bookmark());
        if (row >= 0)
            setCurrentIndex(model_->index(row, syncColumn_));
    }
}

bool DataGrid::moveToCurrentRow()
{
    const std::optional<data::Bookmark> record = recordOfRow(currentRow());
    data::DataControl* c = control();
    if (!record || !c || !c->isOpen())
        return false;
    data::Recordset& rs = c->recordset();
    if (rs.hasCurrent() && rs.bookmark() == *record)
        return true;
    // A row can still be shown for a record already gone from the recordset, until the resync; the
    // bookmark is therefore checked before it is used.
    if (rs.rowOf(*record) < 0)
        return false;
    rs.setBookmark(*record);
    return true;
}

QWidget* DataGrid::openEditor() const
{
    if (state() != EditingState)
        return nullptr;
    // A cell's editor lies on the viewport; one closed is hidden until it is deleted.
    for (QWidget* w : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible())
            return w;
    return nullptr;
}

bool DataGrid::commitOpenEdit()
{
    // A QPointer, because closing the editor hands it over for deletion; it turns null if the
    // editor is destroyed before its text is read.
    QPointer<QWidget> editor = openEditor();
    if (!editor)
        return true;
    // The cell is taken from where the editor lies, and this must happen before closing; the
    // current cell serves only when no cell is found there.
    QModelIndex at = indexAt(editor->geometry().center());
    if (!at.isValid())
        at = currentIndex();
    // The editor is closed first and its text stored after: a message about the text then finds the
    // keyboard on the grid and gives it back there, and the editor, no longer watched, cannot store
    // the same text a second time when the message takes the focus from it.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    if (!editor || !at.isValid())
        return true;
    // Cleared just before storing, so that the result speaks of this text alone: setModelData
    // reaches the model, whose hooks set the flag when the text is refused.
    refused_ = false;
    if (QAbstractItemDelegate* delegate = itemDelegateForIndex(at))
        delegate->setModelData(editor, model_, at);
    return !refused_;
}

void DataGrid::enterKey()
{
    const QModelIndex at = currentIndex();
    if (!commitOpenEdit())
        return; // the refused cell stays current, for the user to type again
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    const QModelIndex now = currentIndex();
    // The cell noted before the commit is used only if storing left the grid without a current
    // one. The row count is read after the commit, so a row it added counts: with 5 rows, row 3
    // leads to row 4, and row 4 stays.
    const QModelIndex from = now.isValid() ? now : at;
    if (from.isValid() && from.row() + 1 < rowCount())
        setCurrentIndex(model_->index(from.row() + 1, from.column()));
}

void DataGrid::reload()
{
    // The earlier state is restored instead of cleared, so a reload made during a quiet phase does
    // not end that phase.
    const bool wasQuiet = quiet_;
    quiet_ = true;
    model_->reload();
    quiet_ = wasQuiet;
}

void DataGrid::showColumns(const std::function<bool(int column)>& shown)
{
    for (int column = 0; column < columnCount(); ++column) {
        const bool show = shown(column);
        // Equality means the column is in the wrong state: hidden is true and show is true, or
        // both are false.
        if (isColumnHidden(column) == show)
            setColumnHidden(column, !show);
    }
}

void DataGrid::refreshCurrentRow()
{
    data::DataControl* c = control();
    if (c && c->isOpen() && c->recordset().hasCurrent())
        model_->showRecordAgain(c->recordset().bookmark());
}

QString DataGrid::cellText(int row, int column) const
{
    return model_->data(model_->index(row, column)).toString();
}

// Tells a Null apart from an empty text, which cellText shows alike as "".
bool DataGrid::cellIsNull(int row, int column) const
{
    return model_->value(row, column).isNull();
}

bool DataGrid::typeInto(int row, int column, const QString& text)
{
    return model_->setData(model_->index(row, column), text, Qt::EditRole);
}

Value DataGrid::currentValue(const QString& field) const
{
    return control() ? currentField(*control(), field) : Value::null();
}

// Needs a control whose recordset has a current record. The value goes straight to the recordset
// instead of through the model's setData, so the row is redisplayed explicitly.
void DataGrid::writeCurrent(const QString& field, const Value& value)
{
    data::Recordset& rs = control()->recordset();
    rs.edit();
    rs.setField(field, value);
    rs.update();
    refreshCurrentRow();
}

namespace {

// The column header of a captioned grid: as high as the column captions plus the caption bar, with
// the column captions in its lower part; the bar itself lies over the grid's top edge.
class CaptionedHeader : public QHeaderView {
public:
    explicit CaptionedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    void setCaptionHeight(int height)
    {
        captionHeight_ = height;
        // The top margin pushes the column captions down and leaves the strip that the caption bar
        // covers; sizeHint adds the same height, so 20 pixels of captions and an 18 pixel bar make
        // a header of 38.
        setViewportMargins(0, height, 0, 0);
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        size.rheight() += captionHeight_;
        return size;
    }

private:
    int captionHeight_ = 0;
};

} // namespace

void DataGrid::setCaption(const QString& caption)
{
    if (!caption_) {
        auto* header = new CaptionedHeader(this);
        // A plain QHeaderView lacks the settings QTableView gives its own header, so these are
        // copied before setHorizontalHeader deletes the old one. Column widths and hidden columns
        // also live in the header and are not copied, so the first caption belongs before them.
        header->setSectionsClickable(horizontalHeader()->sectionsClickable());
        header->setDefaultAlignment(horizontalHeader()->defaultAlignment());
        setHorizontalHeader(header);
        caption_ = new QLabel(this);
        caption_->setObjectName(QStringLiteral("caption"));
        caption_->setAutoFillBackground(true);
        caption_->setBackgroundRole(QPalette::Highlight);
        caption_->setForegroundRole(QPalette::HighlightedText);
        caption_->setIndent(4);
        caption_->setTextFormat(Qt::PlainText);
    }
    caption_->setText(caption);
    caption_->setVisible(!caption.isEmpty());
    // The cast holds because caption_ exists only once the CaptionedHeader is installed; putting
    // in another header later would break it.
    static_cast<CaptionedHeader*>(horizontalHeader())
        ->setCaptionHeight(caption.isEmpty() ? 0 : caption_->sizeHint().height());
    updateGeometries();
}

QString DataGrid::caption() const
{
    return caption_ ? caption_->text() : QString();
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    if (!caption_ || caption_->text().isEmpty())
        return;
    const int frame = frameWidth();
    // The bar lies inside the frame: a grid 300 wide with a frame of 1 gets a bar at (1, 1), 298
    // wide. Raising it keeps it above the header, which occupies the same strip.
    caption_->setGeometry(frame, frame, width() - 2 * frame, caption_->sizeHint().height());
    caption_->raise();
}

void DataGrid::setTextColor(const QColor& color)
{
    textColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void DataGrid::setCurrentCellQuietly(int row, int column)
{
    // Only the signal is held back: onCurrentCellChanged still moves the recordset to the row's
    // record, unlike under loading_.
    quiet_ = true;
    setCurrentCell(row, column);
    quiet_ = false;
}

bool DataGrid::focusNextPrevChild(bool next)
{
    if (isHidden())
        return QWidget::focusNextPrevChild(next);
    return QTableView::focusNextPrevChild(next);
}

void DataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    if (!next && hint != QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // Passing the original hint on would make the base class open an editor in the next cell. The
    // target is worked out after closing, from the cell that is then current.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const QModelIndex to = moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier);
    if (to.isValid())
        setCurrentIndex(to);
}

void DataGrid::onCurrentCellChanged(int row, int /*column*/, int lastRow, int lastColumn)
{
    if (loading_)
        return;
    const std::optional<data::Bookmark> record = recordOfRow(row);
    data::DataControl* c = control();
    if (record && c && c->isOpen()) {
        data::Recordset& rs = c->recordset();
        // The recordset is moved only when it stands elsewhere and still holds the record. On the
        // new-record line there is no record, so it keeps its position, yet rowColChange is still
        // emitted, with -1 for both values if no cell was current before.
        if ((!rs.hasCurrent() || rs.bookmark() != *record) && rs.rowOf(*record) >= 0)
            rs.setBookmark(*record);
    }
    if (!quiet_)
        emit rowColChange(lastRow, lastColumn);
}

} // namespace dorvik::jobwindow
