#pragma once
// The bound controls of the job window: a text box showing one field of a data control's current
// record, and a grid showing a whole recordset whose typed cells are written to the file at once.

#include "core/value.h"
#include "data/datacontrol.h"

#include <QColor>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dorvik::jobwindow {

// Runs `work` on the next turn of the event loop unless a run is already waiting. `pending` (a member
// of `context`) says one is; the work must clear it, so that a direct call in between makes the waiting
// run do nothing.
void runOnceLater(QObject* context, bool& pending, std::function<void()> work);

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

signals:
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    data::DataControl* control_;
    QString field_;
    std::optional<data::Bookmark> shownRecord_;
    QString shownText_;
};

// A grid bound to a data control. Rows are the recordset's rows in its order, each tied to its record
// by bookmark, never by position: a typed cell is written to the record its row shows (then
// afterColUpdate(column) is emitted) even when the recordset was reread in another order since. The
// grid follows the control: a changed row is shown again at once, a reread, added or deleted row makes
// the grid reload on the next turn of the event loop (or at reload()). Moving the current cell moves
// the recordset to the row's record. With allowAddNew the grid shows an empty last row whose first
// typed cell adds a record.
class DataGrid : public QTableWidget {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        QString field;
    };
    DataGrid(data::DataControl* control, std::vector<Column> columns, QWidget* parent = nullptr);

    data::DataControl* control() const { return control_; }
    void setAllowAddNew(bool allow) { allowAddNew_ = allow; }
    bool allowAddNew() const { return allowAddNew_; }

    // Rebuilds the rows from the recordset (after a refresh or a requery) and selects its current row.
    void reload();
    // Shows the current record's values again in its row.
    void refreshCurrentRow();

    int columnCountBound() const { return int(columns_.size()); }
    QString columnField(int column) const;
    QString columnCaption(int column) const;
    void setColumnCaption(int column, const QString& caption);
    int columnOfField(const QString& field) const; // first column bound to it, -1 when none

    // The displayed text of a cell; Null-valued cells show "".
    QString cellText(int row, int column) const;
    // Whether the record at `row` holds Null in the column's field.
    bool cellIsNull(int row, int column) const;

    // The current record's field, and writing one (edit, set, update) with the row redisplayed.
    Value currentValue(const QString& field) const;
    void writeCurrent(const QString& field, const Value& value);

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
    std::optional<data::Bookmark> recordOfRow(int row) const;
    // Makes the record of the grid's current row the recordset's current record; false when the row
    // has no record (the new-row line) or its record is gone.
    bool moveToCurrentRow();
    // Whether the rows wait for a reload after a change of the control.
    bool reloadPending() const { return reloadPending_; }

signals:
    void afterColUpdate(int column);
    void rowColChange(int lastRow, int lastColumn);

protected:
    // A grid hidden while it has the focus hands the focus on to the next control; the table's own
    // Tab handling would instead move its current cell (and start that cell's handlers) out of sight.
    bool focusNextPrevChild(bool next) override;

private:
    void onItemChanged(QTableWidgetItem* item);
    void onCurrentCellChanged(int row, int column, int lastRow, int lastColumn);
    void fillRow(int row);
    void addNewRowLine();
    int gridRowOf(data::Bookmark record) const;
    void showRecordAgain(data::Bookmark record);
    void onControlChanged(data::RecordsetChange change, data::Bookmark record);

    data::DataControl* control_;
    std::vector<Column> columns_;
    std::vector<data::Bookmark> rowRecords_; // the record of each grid row
    std::unique_ptr<data::RecordsetWatch> watch_;
    bool reloadPending_ = false;
    bool addingRow_ = false;
    bool allowAddNew_ = false;
    bool loading_ = false;
    bool quiet_ = false;
    QColor textColor_ = Qt::black;
};

} // namespace dorvik::jobwindow
