#include "jobwindow/boundcontrols.h"

#include "jobwindow/jobtables.h"

#include <QHeaderView>

namespace dorvik::jobwindow {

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
    setText(fieldValue().toText());
}

void BoundTextBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit lostFocus();
}

// -----------------------------------------------------------------------------------------------------

DataGrid::DataGrid(data::DataControl* control, std::vector<Column> columns, QWidget* parent)
    : QTableWidget(parent), control_(control), columns_(std::move(columns))
{
    setColumnCount(int(columns_.size()));
    for (int c = 0; c < int(columns_.size()); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(columns_[size_t(c)].caption));
    verticalHeader()->setDefaultSectionSize(18);
    connect(this, &QTableWidget::itemChanged, this, &DataGrid::onItemChanged);
    connect(this, &QTableWidget::currentCellChanged, this, &DataGrid::onCurrentCellChanged);
}

int DataGrid::recordCount() const
{
    return control_ && control_->isOpen() ? control_->recordset().recordCount() : 0;
}

QString DataGrid::columnField(int column) const
{
    return column >= 0 && column < int(columns_.size()) ? columns_[size_t(column)].field : QString();
}

QString DataGrid::columnCaption(int column) const
{
    return column >= 0 && column < int(columns_.size()) ? columns_[size_t(column)].caption : QString();
}

void DataGrid::setColumnCaption(int column, const QString& caption)
{
    if (column < 0 || column >= int(columns_.size()))
        return;
    columns_[size_t(column)].caption = caption;
    horizontalHeaderItem(column)->setText(caption);
}

int DataGrid::columnOfField(const QString& field) const
{
    for (int c = 0; c < int(columns_.size()); ++c)
        if (columns_[size_t(c)].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DataGrid::fillRow(int row)
{
    // The recordset stands on `row`.
    const data::Recordset& rs = control_->recordset();
    // Existing items are updated in place: this runs while the grid is still delivering an edit.
    for (int c = 0; c < int(columns_.size()); ++c) {
        const Value v = currentField(rs, columns_[size_t(c)].field);
        QTableWidgetItem* it = item(row, c);
        if (!it) {
            it = new QTableWidgetItem();
            setItem(row, c, it);
        }
        it->setText(v.toText());
        it->setData(Qt::UserRole, v.isNull());
        it->setForeground(textColor_);
    }
}

void DataGrid::addNewRowLine()
{
    const int row = rowCount();
    setRowCount(row + 1);
    for (int c = 0; c < int(columns_.size()); ++c) {
        auto* item = new QTableWidgetItem(QString());
        item->setData(Qt::UserRole, true);
        item->setForeground(textColor_);
        setItem(row, c, item);
    }
    setVerticalHeaderItem(row, new QTableWidgetItem(QStringLiteral("*")));
}

void DataGrid::reload()
{
    loading_ = true;
    const bool wasQuiet = quiet_;
    quiet_ = true;
    clearContents();
    setRowCount(0);
    if (control_ && control_->isOpen()) {
        data::Recordset& rs = control_->recordset();
        const int current = rs.absolutePosition();
        setRowCount(rs.recordCount());
        for (int r = 0; r < rs.recordCount(); ++r) {
            rs.setAbsolutePosition(r);
            fillRow(r);
            setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
        }
        if (current >= 0)
            rs.setAbsolutePosition(current);
        else if (rs.recordCount() > 0)
            rs.moveFirst();
        if (allowAddNew_)
            addNewRowLine();
        const int col = currentColumn() < 0 ? 0 : currentColumn();
        if (rs.absolutePosition() >= 0)
            setCurrentCell(rs.absolutePosition(), col);
    }
    quiet_ = wasQuiet;
    loading_ = false;
}

void DataGrid::refreshCurrentRow()
{
    if (!control_ || !control_->isOpen())
        return;
    const int row = control_->recordset().absolutePosition();
    if (row < 0 || row >= rowCount())
        return;
    loading_ = true;
    fillRow(row);
    loading_ = false;
}

QString DataGrid::cellText(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

bool DataGrid::cellIsNull(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    return !it || it->data(Qt::UserRole).toBool();
}

Value DataGrid::currentValue(const QString& field) const
{
    return control_ ? currentField(*control_, field) : Value::null();
}

void DataGrid::writeCurrent(const QString& field, const Value& value)
{
    data::Recordset& rs = control_->recordset();
    rs.edit();
    rs.setField(field, value);
    rs.update();
    refreshCurrentRow();
}

void DataGrid::setTextColor(const QColor& color)
{
    textColor_ = color;
    loading_ = true;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c))
                it->setForeground(color);
    loading_ = false;
}

void DataGrid::setCurrentCellQuietly(int row, int column)
{
    quiet_ = true;
    setCurrentCell(row, column);
    quiet_ = false;
}

void DataGrid::onItemChanged(QTableWidgetItem* changed)
{
    if (loading_ || !control_ || !control_->isOpen())
        return;
    const int row = changed->row();
    const int column = changed->column();
    const QString text = changed->text();
    data::Recordset& rs = control_->recordset();
    const bool adding = row >= rs.recordCount();
    const auto restore = [&] {
        loading_ = true;
        if (adding) {
            changed->setText(QString());
        } else {
            rs.setAbsolutePosition(row);
            fillRow(row);
        }
        loading_ = false;
    };
    if (validateEdit && !validateEdit(column, text)) {
        restore();
        return;
    }
    // Nothing typed stores Null: an emptied cell holds no value rather than an empty text.
    const Value v = text.isEmpty() ? Value::null() : Value(text);
    try {
        if (adding) {
            rs.addNew();
            rs.setField(columnField(column), v);
            rs.update();
        } else {
            rs.setAbsolutePosition(row);
            rs.edit();
            rs.setField(columnField(column), v);
            rs.update();
        }
    } catch (const data::DataError& e) {
        rs.cancelUpdate();
        restore();
        if (reportError)
            reportError(e.message());
        return;
    }
    loading_ = true;
    fillRow(row);
    if (adding) {
        setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
        if (allowAddNew_)
            addNewRowLine();
    }
    loading_ = false;
    emit afterColUpdate(column);
}

void DataGrid::onCurrentCellChanged(int row, int /*column*/, int lastRow, int lastColumn)
{
    if (loading_)
        return;
    if (control_ && control_->isOpen()) {
        data::Recordset& rs = control_->recordset();
        if (row >= 0 && row < rs.recordCount() && rs.absolutePosition() != row)
            rs.setAbsolutePosition(row);
    }
    if (!quiet_)
        emit rowColChange(lastRow, lastColumn);
}

} // namespace dorvik::jobwindow
