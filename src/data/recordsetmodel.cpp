/*
 * Shows the records of a data control's recordset as table rows and writes typed texts back to
 * them. The bookmarks in records_ and the cell values in shown_ run in parallel, so every insert
 * or removal touches both between the begin and end calls of Qt's model. Changes arrive through
 * the watch: small ones alter a row at once, while larger ones queue a single reload(), which
 * compares the old rows with the current ones. Reading a cell goes to the recordset itself, and
 * shown_ serves only to find out which rows a reload must announce. setData() is the way in for
 * typing, whether it changes a record or adds one.
 */
#include "data/recordsetmodel.h"

#include <algorithm>

namespace dorvik::data {

// Without a control there is no watch and the model stays without records. The watch's callback
// captures this model, which owns the watch through watch_.
RecordsetModel::RecordsetModel(DataControl* control, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), control_(control), columns_(std::move(columns))
{
    if (control_)
        watch_ = std::make_unique<RecordsetWatch>(
            *control_, [this](RecordsetChange change, Bookmark record) { onControlChanged(change, record); });
    records_ = currentRecords();
    shown_ = valuesOf(records_);
}

void RecordsetModel::setAllowAddNew(bool allow)
{
    // Asking for the state already set must stop here, or views would be told of a line inserted
    // or removed that did not change.
    if (allow == allowAddNew_)
        return;
    // The add-new line stands right after the records: with 3 records it is row 3. The flag flips
    // between the begin and end calls because rowCount() counts the line by it.
    const int line = int(records_.size());
    if (allow) {
        beginInsertRows(QModelIndex(), line, line);
        allowAddNew_ = true;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), line, line);
        allowAddNew_ = false;
        // Texts waiting on the line go with it; they were never stored.
        held_.clear();
        endRemoveRows();
    }
}

std::vector<Bookmark> RecordsetModel::currentRecords() const
{
    std::vector<Bookmark> records;
    if (!open())
        return records;
    const Recordset& rs = control_->recordset();
    records.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        records.push_back(rs.bookmarkAt(r));
    return records;
}

// Returns one entry per record even when the recordset is closed, so that the result can stand as
// shown_ beside records_; the entries are then empty.
std::vector<std::vector<Value>> RecordsetModel::valuesOf(const std::vector<Bookmark>& records) const
{
    std::vector<std::vector<Value>> values(records.size());
    if (!open() || columns_.empty())
        return values;
    const Recordset& rs = control_->recordset();
    std::vector<int> fields;
    fields.reserve(columns_.size());
    for (const Column& column : columns_)
        fields.push_back(rs.fieldIndex(column.field));
    for (size_t r = 0; r < records.size(); ++r) {
        // Rows mostly stand where their records are in the recordset; the search is for the others.
        const bool inPlace = int(r) < rs.recordCount() && rs.bookmarkAt(int(r)) == records[r];
        const int at = inPlace ? int(r) : rs.rowOf(records[r]);
        values[r].reserve(fields.size());
        for (const int field : fields)
            values[r].push_back(at >= 0 && field >= 0 ? rs.valueAt(at, field) : Value::null());
    }
    return values;
}

void RecordsetModel::onControlChanged(RecordsetChange change, Bookmark record)
{
    switch (change) {
    case RecordsetChange::Moved:
        return;
    case RecordsetChange::RowUpdated:
        showRecordAgain(record);
        return;
    case RecordsetChange::RowAdded: {
        // addingRow_ is up while setData() adds a record, and setData() inserts that row itself
        // afterwards. A record that already has a row must not get a second one.
        if (addingRow_ || rowOfRecord(record) >= 0)
            return; // the model's own new row
        // The new row goes in before the add-new line, if there is one: with 5 records it becomes
        // row 5 and the line moves to row 6.
        const int row = int(records_.size());
        beginInsertRows(QModelIndex(), row, row);
        records_.push_back(record);
        shown_.push_back(valuesOf({record}).front());
        endInsertRows();
        emit rowAddedElsewhere(row);
        return;
    }
    case RecordsetChange::RowsChanged:
        break;
    }
    // However many rereads are reported in one turn of the event loop, one queued reload answers
    // them all.
    if (reloadPending_)
        return;
    reloadPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] {
            // A direct reload() in the meantime has lowered the flag, and the queued call then has
            // nothing left to do.
            if (reloadPending_)
                reload();
        },
        Qt::QueuedConnection);
}

void RecordsetModel::reload()
{
    reloadPending_ = false;
    std::vector<Bookmark> fresh = currentRecords();
    emit rowsAboutToBeSynced();
    // Rows deleted with the others kept in their order are removed; any other change is a reread.
    std::vector<int> gone;
    // k counts how many fresh records were met in order. Old rows 1, 2, 3, 4 against fresh 1, 3, 4
    // give k = 3 and row index 1 in gone, so a removal is enough. Against fresh 1, 3, 4, 5, k
    // stops at 3 of 4 and the model is reset.
    size_t k = 0;
    for (size_t r = 0; r < records_.size(); ++r) {
        if (k < fresh.size() && records_[r] == fresh[k])
            ++k;
        else
            gone.push_back(int(r));
    }
    // An empty recordset also takes the reset, instead of one removal for each old row.
    if (k == fresh.size() && !fresh.empty()) {
        // Removing from the back keeps the indexes still waiting in gone valid.
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
            beginRemoveRows(QModelIndex(), *it, *it);
            records_.erase(records_.begin() + *it);
            shown_.erase(shown_.begin() + *it);
            endRemoveRows();
        }
        // The rows kept were read again and may hold other values under the same rowids (a table
        // emptied and refilled gets its rowids back): those rows are shown again. Only those: a view
        // sized to its contents measures every cell it is told of, and the engine rereads its tables
        // with the same values many times.
        std::vector<std::vector<Value>> now = valuesOf(records_);
        const auto differs = [&](size_t r) {
            // Both ends are passed for each list, so entries of different lengths count as
            // different instead of being read past their end.
            return !std::equal(now[r].begin(), now[r].end(), shown_[r].begin(), shown_[r].end(),
                               [](const Value& a, const Value& b) { return a.sameAs(b); });
        };
        std::vector<std::pair<int, int>> changed; // first and last row of each run of changed rows
        for (size_t r = 0; r < now.size(); ++r) {
            if (!differs(r))
                continue;
            // Neighbouring rows join into one run: changes in rows 2, 3 and 5 give (2, 3) and (5,
            // 5), thus two signals.
            if (!changed.empty() && changed.back().second == int(r) - 1)
                changed.back().second = int(r);
            else
                changed.emplace_back(int(r), int(r));
        }
        shown_ = std::move(now);
        for (const auto& [first, last] : changed)
            emit dataChanged(index(first, 0), index(last, columnCount() - 1));
    } else {
        beginResetModel();
        records_ = std::move(fresh);
        shown_ = valuesOf(records_);
        endResetModel();
    }
    emit rowsSynced();
}

void RecordsetModel::showRecordAgain(Bookmark record)
{
    const int row = rowOfRecord(record);
    if (row < 0)
        return;
    // Keeping shown_ in step spares the next reload from announcing this row again for the same
    // values.
    shown_[size_t(row)] = valuesOf({record}).front();
    if (!columns_.empty())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(records_.size()) + (allowAddNew_ ? 1 : 0);
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

std::optional<Bookmark> RecordsetModel::recordOfRow(int row) const
{
    if (row < 0 || row >= int(records_.size()))
        return std::nullopt;
    return records_[size_t(row)];
}

int RecordsetModel::rowOfRecord(Bookmark record) const
{
    const auto it = std::find(records_.begin(), records_.end(), record);
    return it == records_.end() ? -1 : int(it - records_.begin());
}

// Looks the record up by its bookmark on each call, because a reread may have moved it to another
// position than its row here.
Value RecordsetModel::value(int row, int column) const
{
    const std::optional<Bookmark> record = recordOfRow(row);
    if (!record || column < 0 || column >= int(columns_.size()) || !open())
        return Value::null();
    const Recordset& rs = control_->recordset();
    const int at = rs.rowOf(*record);
    const int field = rs.fieldIndex(columns_[size_t(column)].field);
    if (at < 0 || field < 0)
        return Value::null(); // the record is gone; the waiting resync drops the row
    return rs.valueAt(at, field);
}

// Display and edit roles give the same text, which setData() relies on to recognise an editor
// closed without a change.
QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    if (isAddNewRow(index.row())) {
        for (const auto& [column, text] : held_)
            if (column == index.column())
                return text;
    }
    return value(index.row(), index.column()).toText();
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return columnCaption(section);
    return isAddNewRow(section) ? QStringLiteral("*") : QString();
}

Qt::ItemFlags RecordsetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

bool RecordsetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !open())
        return false;
    const int row = index.row();
    const int column = index.column();
    const QString text = value.toString();
    const bool adding = isAddNewRow(row);
    if (!adding && !recordOfRow(row))
        return false;
    // An editor closed on the text it opened with changes nothing.
    if (text == data(index, Qt::EditRole).toString())
        return true;
    // The check comes before a text is held as well as before it is stored, so held texts have
    // passed it already.
    if (validateEdit && !validateEdit(column, text)) {
        emit dataChanged(index, index); // the view shows the record's value again
        return false;
    }
    // With newRecordNeeds_ at 2, a text typed in column 0 is only held; typing in column 2 then
    // adds one record with both.
    if (adding && newRecordNeeds_ >= 0 && column != newRecordNeeds_) {
        // Held on the line until the record can be added whole.
        std::erase_if(held_, [column](const auto& cell) { return cell.first == column; });
        if (!text.isEmpty())
            held_.emplace_back(column, text);
        emit dataChanged(index, index);
        return true;
    }
    // Nothing typed stores Null: an emptied cell holds no value rather than an empty text.
    const auto stored = [](const QString& typed) { return typed.isEmpty() ? Value::null() : Value(typed); };
    Recordset& rs = control_->recordset();
    try {
        if (adding) {
            // Raised before the record is added so that a notice of it is ignored in
            // onControlChanged(). It must come down on success and failure alike, or later
            // additions from elsewhere would be missed.
            addingRow_ = true;
            rs.addNew();
            for (const auto& [heldColumn, heldText] : held_)
                rs.setField(columnField(heldColumn), stored(heldText));
            rs.setField(columnField(column), stored(text));
            // Runs after the typed fields are set, so what it sets in the same field wins.
            if (fillNewRecord)
                fillNewRecord(rs);
            rs.update();
            addingRow_ = false;
        } else {
            // The row's own record, wherever a reread has put it since the rows were taken.
            rs.setBookmark(records_[size_t(row)]);
            rs.edit();
            rs.setField(columnField(column), stored(text));
            rs.update();
        }
    } catch (const DataError& e) {
        // held_ has not been emptied at this point, so a refused record leaves the held texts on
        // the line for another try.
        addingRow_ = false;
        rs.cancelUpdate();
        emit dataChanged(index, index);
        if (reportError)
            reportError(e.message());
        return false;
    }
    std::vector<std::pair<int, QString>> written;
    if (adding) {
        // The typed line became the record's row; a fresh add-new line follows it.
        written = std::exchange(held_, {});
        // The typed line keeps its index and becomes the record, so the row announced as inserted
        // is the blank line below. With 3 records, row 3 turns into the fourth record and row 4 is
        // the new add-new line.
        beginInsertRows(QModelIndex(), row + 1, row + 1);
        records_.push_back(rs.bookmark());
        shown_.push_back(valuesOf({records_.back()}).front());
        endInsertRows();
        // The row's header was "*" while it was the add-new line and is empty now.
        emit headerDataChanged(Qt::Vertical, row, row);
        emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    }
    // Sent last, when the rows and held_ are settled, so a receiver that calls back into the model
    // finds the record in place.
    for (const auto& cell : written)
        emit cellWritten(row, cell.first);
    emit cellWritten(row, column);
    return true;
}

QString RecordsetModel::columnField(int column) const
{
    return column >= 0 && column < int(columns_.size()) ? columns_[size_t(column)].field : QString();
}

QString RecordsetModel::columnCaption(int column) const
{
    return column >= 0 && column < int(columns_.size()) ? columns_[size_t(column)].caption : QString();
}

void RecordsetModel::setColumnCaption(int column, const QString& caption)
{
    setColumnCaptions({{column, caption}});
}

void RecordsetModel::setColumnCaptions(const std::vector<std::pair<int, QString>>& captions)
{
    // Starting past the last column and at -1 lets the first real change set both ends. Changes in
    // columns 1 and 4 give one notice for 1 to 4; when no caption differs, last stays -1 and none
    // is sent.
    int first = int(columns_.size());
    int last = -1;
    for (const auto& [column, caption] : captions) {
        if (column < 0 || column >= int(columns_.size()) || columns_[size_t(column)].caption == caption)
            continue;
        columns_[size_t(column)].caption = caption;
        first = std::min(first, column);
        last = std::max(last, column);
    }
    if (last >= 0)
        emit headerDataChanged(Qt::Horizontal, first, last);
}

int RecordsetModel::columnOfField(const QString& field) const
{
    for (int c = 0; c < int(columns_.size()); ++c)
        if (columns_[size_t(c)].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace dorvik::data
