#pragma once
// The bound controls of the job window: a text box showing one field of a data control's current
// record, and a grid showing a whole recordset whose typed cells are written to the file at once.

#include "core/value.h"
#include "data/datacontrol.h"

#include <QColor>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include <vector>

namespace dorvik::jobwindow {

// A text box bound to a field of a data control's current record. It shows the field when told to
// (showRecord) and reports losing the focus; writing back is the owner's business, because each box
// has its own commit rule.
class BoundTextBox : public QLineEdit {
    Q_OBJECT
public:
    BoundTextBox(data::DataControl* control, QString field, QWidget* parent = nullptr);
    data::DataControl* control() const { return control_; }
    const QString& dataField() const { return field_; }
    // The field's current value (Null when unbound, no record or no such field).
    Value fieldValue() const;
    // Shows the field's value as text (a Null field shows an empty box).
    void showRecord();

signals:
    void lostFocus();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    data::DataControl* control_;
    QString field_;
};

// A grid bound to a data control. Rows are the recordset's rows in its order; the grid's current row
// is the recordset's current record. A typed cell is written to its field at once; then
// afterColUpdate(column) is emitted. With allowAddNew the grid shows an empty last row whose first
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

signals:
    void afterColUpdate(int column);
    void rowColChange(int lastRow, int lastColumn);

private:
    void onItemChanged(QTableWidgetItem* item);
    void onCurrentCellChanged(int row, int column, int lastRow, int lastColumn);
    void fillRow(int row);
    void addNewRowLine();
    int recordCount() const;

    data::DataControl* control_;
    std::vector<Column> columns_;
    bool allowAddNew_ = false;
    bool loading_ = false;
    bool quiet_ = false;
    QColor textColor_ = Qt::black;
};

} // namespace dorvik::jobwindow
