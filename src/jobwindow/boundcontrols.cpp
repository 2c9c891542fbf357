#include "jobwindow/boundcontrols.h"

#include "jobwindow/jobtables.h"

#include <QHeaderView>

namespace dorvik::jobwindow {

void runOnceLater(QObject* context, bool& pending, std::function<void()> work)
{
    if (pending)
        return;
    pending = true;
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
    shownText_ = text;
    if (text != this->text())
        setText(text);
}

int BoundTextBox::shownRow() const
{
    if (!shownRecord_ || !control_ || !control_->isOpen())
        return -1;
    return control_->recordset().rowOf(*shownRecord_);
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
    if (control_)
        watch_ = std::make_unique<data::RecordsetWatch>(
            *control_, [this](data::RecordsetChange change, data::Bookmark record) { onControlChanged(change, record); });
}

void DataGrid::onControlChanged(data::RecordsetChange change, data::Bookmark record)
{
    switch (change) {
    case data::RecordsetChange::Moved:
        return;
    case data::RecordsetChange::RowUpdated:
        showRecordAgain(record);
        return;
    case data::RecordsetChange::RowAdded:
        if (addingRow_ || gridRowOf(record) >= 0)
            return; // the grid's own new row
        break;
    case data::RecordsetChange::RowsChanged:
        break;
    }
    runOnceLater(this, reloadPending_, [this] { reload(); });
}

void DataGrid::showRecordAgain(data::Bookmark record)
{
    // In place: this may run while the grid is still delivering an edit.
    const int row = gridRowOf(record);
    if (row < 0)
        return;
    const bool wasLoading = loading_;
    loading_ = true;
    fillRow(row);
    loading_ = wasLoading;
}

int DataGrid::gridRowOf(data::Bookmark record) const
{
    for (int r = 0; r < int(rowRecords_.size()); ++r)
        if (rowRecords_[size_t(r)] == record)
            return r;
    return -1;
}

std::optional<data::Bookmark> DataGrid::recordOfRow(int row) const
{
    if (row < 0 || row >= int(rowRecords_.size()))
        return std::nullopt;
    return rowRecords_[size_t(row)];
}

bool DataGrid::moveToCurrentRow()
{
    const std::optional<data::Bookmark> record = recordOfRow(currentRow());
    if (!record || !control_ || !control_->isOpen())
        return false;
    data::Recordset& rs = control_->recordset();
    if (rs.hasCurrent() && rs.bookmark() == *record)
        return true;
    if (rs.rowOf(*record) < 0)
        return false;
    rs.setBookmark(*record);
    return true;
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
    const std::optional<data::Bookmark> record = recordOfRow(row);
    if (!record || !control_ || !control_->isOpen())
        return;
    const data::Recordset& rs = control_->recordset();
    const int at = rs.rowOf(*record);
    if (at < 0)
        return; // the record is gone; the next reload drops the row
    // Existing items are updated in place: this runs while the grid is still delivering an edit.
    for (int c = 0; c < int(columns_.size()); ++c) {
        const int field = rs.fieldIndex(columns_[size_t(c)].field);
        const Value v = field < 0 ? Value::null() : rs.valueAt(at, field);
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
    reloadPending_ = false;
    clearContents();
    setRowCount(0);
    rowRecords_.clear();
    if (control_ && control_->isOpen()) {
        data::Recordset& rs = control_->recordset();
        setRowCount(rs.recordCount());
        for (int r = 0; r < rs.recordCount(); ++r)
            rowRecords_.push_back(rs.bookmarkAt(r));
        for (int r = 0; r < rs.recordCount(); ++r) {
            fillRow(r);
            setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
        }
        if (!rs.hasCurrent() && rs.recordCount() > 0)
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
    if (control_ && control_->isOpen() && control_->recordset().hasCurrent())
        showRecordAgain(control_->recordset().bookmark());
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
    const bool adding = row >= int(rowRecords_.size());
    const auto restore = [&] {
        loading_ = true;
        if (adding)
            changed->setText(QString());
        else
            fillRow(row);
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
            addingRow_ = true;
            rs.addNew();
            rs.setField(columnField(column), v);
            rs.update();
            addingRow_ = false;
            rowRecords_.push_back(rs.bookmark());
        } else {
            // The row's own record, wherever a reread has put it since the grid was filled.
            rs.setBookmark(rowRecords_[size_t(row)]);
            rs.edit();
            rs.setField(columnField(column), v);
            rs.update();
        }
    } catch (const data::DataError& e) {
        addingRow_ = false;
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

bool DataGrid::focusNextPrevChild(bool next)
{
    if (isHidden())
        return QWidget::focusNextPrevChild(next);
    return QTableWidget::focusNextPrevChild(next);
}

void DataGrid::onCurrentCellChanged(int row, int /*column*/, int lastRow, int lastColumn)
{
    if (loading_)
        return;
    const std::optional<data::Bookmark> record = recordOfRow(row);
    if (record && control_ && control_->isOpen()) {
        data::Recordset& rs = control_->recordset();
        if ((!rs.hasCurrent() || rs.bookmark() != *record) && rs.rowOf(*record) >= 0)
            rs.setBookmark(*record);
    }
    if (!quiet_)
        emit rowColChange(lastRow, lastColumn);
}

} // namespace dorvik::jobwindow
