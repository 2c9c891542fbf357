#pragma once
// The bound controls of the job window: a text box showing one field of a data control's current
// record, and a grid showing a whole recordset whose typed cells are written to the file at once.

#include "core/value.h"
#include "data/datacontrol.h"
#include "data/recordsetmodel.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dorvik::jobwindow {

// Runs `work` on the next turn of the event loop unless a run is already waiting. `pending` (a member
// of `context`) says one is; the work must clear it, so that a direct call in between makes the waiting
// run do nothing.
void runOnceLater(QObject* context, bool& pending, std::function<void()> work);

// A box left after its check: with no `refusal` its text becomes `lastGood`, otherwise the box takes
// `lastGood` back. True when refused; the caller tells the refusal its own way.
bool keepOrPutBack(QLineEdit& box, const QString& refusal, QString& lastGood);

// A text box bound to a field of a data control's current record. It remembers which record it shows,
// so that a typed text is written to that record even when the cursor has moved since; it reports
// losing the focus; writing back is the owner's business, because each box has its own commit rule.
class BoundTextBox : public QLineEdit {
    Q_OBJECT
public:
    BoundTextBox(data::DataControl* control, QString field, QWidget* parent = nullptr);
    data::DataControl* control() const { return control_; }
    const QString& dataField() const { return field_; }
    // The field's current value (Null when unbound, no record or no such field).
    Value fieldValue() const;
    // Shows the current record's field as text (a Null field shows an empty box) and remembers the record.
    void showRecord();
    // Shows the current record unless the user has typed into the box since it was filled: a typed
    // text stays, still belonging to the record it was typed for, until it is committed.
    void followRecord();
    // Whether the text differs from what the box was filled with.
    bool hasPendingEdit() const { return text() != shownText_; }
    // Shows a text that now agrees with the remembered record (after a commit or a refused edit).
    void showText(const QString& text);
    // The record the box was filled from, and its position in the recordset (-1 when it has none or
    // the row is gone).
    std::optional<data::Bookmark> shownRecord() const { return shownRecord_; }
    int shownRow() const;
    // Selects the first `count` characters (fewer in a shorter text) for typing over, the selection made
    // from its end back to the start so that the box shows the start of a text longer than itself. Only
    // the box with the focus shows a selection: a box without it is given this one when the focus comes.
    void selectStartForTyping(int count);

signals:
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A click places the cursor where it is made, also when the focus it brings arrives after it.
    void mousePressEvent(QMouseEvent* event) override;

private:
    void selectStart(int count);

    data::DataControl* control_;
    QString field_;
    std::optional<data::Bookmark> shownRecord_;
    QString shownText_;
    std::optional<int> selectOnFocus_;
};

// The part of a cell's text that a grid lays out in a cell `width` pixels wide: all of it, or of a far
// longer text (a megabyte read from a damaged file) a beginning that is still wider than the cell, so
// the cell shows the same beginning and ellipsis without shaping the whole text at every paint.
QString cellTextLaidOut(QString text, int width);

// A grid bound to a data control: a view of a RecordsetModel over the control's recordset, so rows are
// the recordset's rows in its order, each tied to its record by bookmark, never by position. A typed cell
// is written to the record its row shows (then afterColUpdate(column) is emitted) even when the recordset
// was reread in another order since. The model follows the control: a changed or added row is shown at
// once, a reread or deleted row resyncs the rows on the next turn of the event loop (or at reload()).
// Moving the current cell moves the recordset to the row's record. With allowAddNew the grid shows an
// empty last row whose first typed cell adds a record.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    using Column = data::RecordsetModel::Column;
    DataGrid(data::DataControl* control, std::vector<Column> columns, QWidget* parent = nullptr);

    data::DataControl* control() const { return model_->control(); }
    data::RecordsetModel* recordsetModel() const { return model_; }
    void setAllowAddNew(bool allow) { model_->setAllowAddNew(allow); }
    bool allowAddNew() const { return model_->allowAddNew(); }

    // Takes the rows from the recordset now (after a refresh or a requery) and selects its current row.
    void reload();
    // Shows the current record's values again in its row.
    void refreshCurrentRow();

    int rowCount() const { return model_->rowCount(); }
    int columnCount() const { return model_->columnCount(); }
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void setCurrentCell(int row, int column) { setCurrentIndex(model_->index(row, column)); }

    int columnCountBound() const { return model_->columnCount(); }
    QString columnField(int column) const { return model_->columnField(column); }
    QString columnCaption(int column) const { return model_->columnCaption(column); }
    void setColumnCaption(int column, const QString& caption) { model_->setColumnCaption(column, caption); }
    void setColumnCaptions(const std::vector<std::pair<int, QString>>& captions) { model_->setColumnCaptions(captions); }
    // Shows exactly the columns `shown` says, touching only those that change.
    void showColumns(const std::function<bool(int column)>& shown);
    int columnOfField(const QString& field) const { return model_->columnOfField(field); }

    // The displayed text of a cell; Null-valued cells show "".
    QString cellText(int row, int column) const;
    // Whether the record at `row` holds Null in the column's field.
    bool cellIsNull(int row, int column) const;
    // Types a text into a cell as the user's editor does (through the model); false when refused.
    bool typeInto(int row, int column, const QString& text);

    // The current record's field, and writing one (edit, set, update) with the row redisplayed.
    Value currentValue(const QString& field) const;
    void writeCurrent(const QString& field, const Value& value);

    // The grid's caption, a bar across its top above the column captions (empty: no bar).
    void setCaption(const QString& caption);
    QString caption() const;

    // Text colour of the cells.
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);

    // Called before a typed text is written; returning false refuses the edit and restores the cell.
    std::function<bool(int column, const QString& text)> validateEdit;
    // Called when the data layer refuses a value (e.g. a text in a number field).
    std::function<void(const QString& message)> reportError;

    // Moves the current cell without the rowColChange notification.
    void setCurrentCellQuietly(int row, int column);
    // The record a grid row shows; none for the new-row line or beyond.
    std::optional<data::Bookmark> recordOfRow(int row) const { return model_->recordOfRow(row); }
    // Makes the record of the grid's current row the recordset's current record; false when the row
    // has no record (the new-row line) or its record is gone.
    bool moveToCurrentRow();
    // Whether the rows wait for a resync after a change of the control.
    bool reloadPending() const { return model_->reloadPending() || followPending_; }

    // The grid's own Enter: the cell being typed is stored and the cursor goes down to the same column
    // of the next row (it stays on the last row, and on a cell whose text was refused). The keyboard
    // stays in the grid.
    void enterKey();
    // Stores the cell being typed, if any, as leaving it would; the grid keeps the focus. False when
    // its text was refused.
    bool commitOpenEdit();

signals:
    void afterColUpdate(int column);
    void rowColChange(int lastRow, int lastColumn);

protected:
    // A grid hidden while it has the focus hands the focus on to the next control; the table's own
    // Tab handling would instead move its current cell (and start that cell's handlers) out of sight.
    bool focusNextPrevChild(bool next) override;
    void updateGeometries() override;
    // Tab and Shift+Tab from the cell being typed store it and go on as from any cell: the next cell
    // becomes current with no editor of its own, so what a column opens when it becomes current (the
    // soil grid's type list) keeps the keyboard.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void onCurrentCellChanged(int row, int column, int lastRow, int lastColumn);
    void selectCurrentRecord();
    // The editor open in a cell, or null.
    QWidget* openEditor() const;

    data::RecordsetModel* model_;
    QLabel* caption_ = nullptr;
    bool loading_ = false;
    bool quiet_ = false;
    bool followPending_ = false; // a row added elsewhere waits for the current cell to follow
    int syncColumn_ = 0;
    bool syncOnNewLine_ = false;
    bool refused_ = false; // the last typed text was refused
    QColor textColor_ = Qt::black;
};

} // namespace dorvik::jobwindow
