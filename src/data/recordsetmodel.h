#pragma once
// A table model over a data control's recordset: one row per record, tied to it by bookmark, so a row
// is always its record whatever rereads happen since. Follows the control through its watch: a
// changed row is shown again at once, a row added elsewhere is inserted at once, a reread or a deleted
// row resyncs the rows on the next turn of the event loop (or at reload()), since the engine rereads
// tables many times in a run. With allowAddNew the last row is an empty line whose first typed cell
// adds a record.

#include "core/value.h"
#include "data/datacontrol.h"

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace dorvik::data {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        QString field;
    };
    RecordsetModel(DataControl* control, std::vector<Column> columns, QObject* parent = nullptr);

    DataControl* control() const { return control_; }
    void setAllowAddNew(bool allow);
    bool allowAddNew() const { return allowAddNew_; }
    // The column without which the add-new line adds no record (-1, the default: the first typed cell
    // adds it). Cells typed on the line before it are held there, shown but not stored, and are stored
    // with it; cellWritten then tells each of them, in the order typed, before that column.
    void setNewRecordNeeds(int column) { newRecordNeeds_ = column; }
    // The cells held on the add-new line, (column, text) in the order typed; empty when none waits.
    const std::vector<std::pair<int, QString>>& heldCells() const { return held_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes a typed text to the row's own record (Qt::EditRole); on the add-new line adds a record.
    // An empty text stores Null. False when refused (validateEdit, or the data layer's DataError,
    // which goes to reportError); the row then shows its record unchanged.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const std::vector<Column>& columns() const { return columns_; }
    QString columnField(int column) const;
    QString columnCaption(int column) const;
    void setColumnCaption(int column, const QString& caption);
    // Several captions at once: the header hears of them once (a header sized to its contents measures
    // every column again on each notice).
    void setColumnCaptions(const std::vector<std::pair<int, QString>>& captions);
    int columnOfField(const QString& field) const; // first column bound to it, -1 when none

    // The stored value of a cell (Null on the add-new line, held texts included, for a gone record or a
    // field the table lacks).
    Value value(int row, int column) const;
    // The record a row shows; none for the add-new line or beyond.
    std::optional<Bookmark> recordOfRow(int row) const;
    int rowOfRecord(Bookmark record) const; // -1 when not shown
    bool isAddNewRow(int row) const { return allowAddNew_ && row == int(records_.size()); }

    // Shows a record's row again (after a write the watch did not see).
    void showRecordAgain(Bookmark record);

    // Takes the rows from the recordset now (a reread or deletion waiting is done at once).
    void reload();
    bool reloadPending() const { return reloadPending_; }

    // Asked before a typed text is written; returning false refuses it.
    std::function<bool(int column, const QString& text)> validateEdit;
    // Told when the data layer refuses a value (e.g. a text in a number field).
    std::function<void(const QString& message)> reportError;
    // Given the record being added on the add-new line, with the typed field set, before it is saved:
    // for tables whose rows must carry other fields from the start.
    std::function<void(Recordset& adding)> fillNewRecord;

signals:
    // A typed cell was written to its record (which is now the recordset's current record).
    void cellWritten(int row, int column);
    // A record added to the recordset elsewhere (not typed here) was inserted as a row.
    void rowAddedElsewhere(int row);
    // Around a resync of the rows (reset or removal of deleted rows) by reload().
    void rowsAboutToBeSynced();
    void rowsSynced();

private:
    void onControlChanged(RecordsetChange change, Bookmark record);
    std::vector<Bookmark> currentRecords() const;
    // The values of the columns of each record (Null for a gone record or a field the table lacks).
    std::vector<std::vector<Value>> valuesOf(const std::vector<Bookmark>& records) const;
    bool open() const { return control_ && control_->isOpen(); }

    DataControl* control_;
    std::vector<Column> columns_;
    std::vector<Bookmark> records_; // the record of each row
    // The column values of each row when views were last told of it, so that a reread tells them only
    // of the rows whose values changed.
    std::vector<std::vector<Value>> shown_;
    std::unique_ptr<RecordsetWatch> watch_;
    bool allowAddNew_ = false;
    int newRecordNeeds_ = -1;
    std::vector<std::pair<int, QString>> held_; // (column, text) typed on the add-new line, in typed order
    bool addingRow_ = false;
    bool reloadPending_ = false;
};

} // namespace dorvik::data
