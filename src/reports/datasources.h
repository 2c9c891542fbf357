#pragma once
// The data sources of the reports: a report asks its data source for a data member and receives an open
// recordset over one table, a snapshot of the rows in table order that the report reads as it lays its
// pages out. Every request starts over with a new recordset; one handed out before stays with whoever
// still holds it. The member name asked for is not examined (reports ask in other letter cases).
//
//   DorvikDataSource     "Plates"   the job file's `report1`, emptied and rebuilt from the job first
//   report3datasource    "Report3"  the settings database's friction-detail rows `report3`
//   report2adatasource   "Report2a" the user-load report rows `report2a` (settings database)
//   report4datasource    "Report4"  the shotgun report rows `report4` (settings database)
//
// A data source belongs to the job document it was made for, never to whichever job is active when it is
// asked: a report opened on one job keeps showing that job. Its clean-up runs when it is destroyed.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace dorvik::data {
class Recordset;
}
namespace dorvik::document {
class JobDocument;
}

namespace dorvik::reports {

class DataSource {
public:
    virtual ~DataSource() = default;
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    // Answers a request: opens (and for the summary rebuilds) the table and returns the recordset, which
    // the data source also keeps for its clean-up. data::DataError when the database or the table cannot
    // be opened or written; nothing is handed out then.
    virtual std::shared_ptr<data::Recordset> getDataMember(const QString& dataMember) = 0;

    // The member names the object offers: its one name, once it has been asked.
    const QStringList& dataMembers() const { return members_; }
    // The recordset handed out last (null before the first request).
    const std::shared_ptr<data::Recordset>& handedOut() const { return recordset_; }

protected:
    DataSource(QString memberName, QString table) : memberName_(std::move(memberName)), table_(std::move(table)) {}
    // Steps common to the family: offers the member name, drops the recordset handed out before and opens
    // the table of `databasePath` afresh. `beforeOpening` runs between opening the file and the table.
    std::shared_ptr<data::Recordset> openTable(const QString& databasePath,
                                               void (*beforeOpening)() = nullptr);
    std::shared_ptr<data::Recordset> recordset_;

private:
    QString memberName_;
    QString table_;
    QStringList members_;
};

// The summary reports' data source.
class DorvikDataSource : public DataSource {
public:
    explicit DorvikDataSource(document::JobDocument& doc);
    // Deletes the rows of its last build from `report1`, unless a later build (of any summary on the same
    // job file) has replaced them; errors end the clean-up quietly.
    ~DorvikDataSource() override;
    // Rebuilds `report1` from the job (summarytable.h) and returns the recordset over its new rows.
    std::shared_ptr<data::Recordset> getDataMember(const QString& dataMember) override;

private:
    document::JobDocument& doc_;
    std::uint64_t build_ = 0; // this object's last build of report1, 0 before the first
};

// The friction-detail reports' data source.
class report3datasource : public DataSource {
public:
    explicit report3datasource(document::JobDocument& doc);
    // Deletes the rows it handed out from `report3`, stopping quietly at the first one that is gone or
    // that the friction procedure has rewritten since (those rows belong to a later calculation).
    ~report3datasource() override;
    std::shared_ptr<data::Recordset> getDataMember(const QString& dataMember) override;

private:
    document::JobDocument& doc_;
};

// The user-load report's data source: it answers only after the shared pause, twice, as the user-load
// window expects of it.
class report2adatasource : public DataSource {
public:
    explicit report2adatasource(document::JobDocument& doc);
    std::shared_ptr<data::Recordset> getDataMember(const QString& dataMember) override;

private:
    document::JobDocument& doc_;
};

// The shotgun report's data source.
class report4datasource : public DataSource {
public:
    explicit report4datasource(document::JobDocument& doc);
    std::shared_ptr<data::Recordset> getDataMember(const QString& dataMember) override;

private:
    document::JobDocument& doc_;
};

} // namespace dorvik::reports
