#include "reports/datasources.h"

#include "data/datacontrol.h"
#include "data/transaction.h"
#include "document/jobdocument.h"
#include "engine/module1.h"
#include "reports/summarytable.h"

#include <map>

namespace dorvik::reports {

namespace {

// The last build of `report1` in each job file, by the file's path. Every summary on a job writes the one
// table, and SQLite hands the row ids of deleted rows out again: a clean-up must not take a later build's
// rows for its own.
std::map<QString, std::uint64_t>& lastBuilds()
{
    static std::map<QString, std::uint64_t> builds;
    return builds;
}

std::uint64_t nextBuild()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

void pauseTwice()
{
    engine::PauseSeconds(5);
    engine::PauseSeconds(5);
}

} // namespace

std::shared_ptr<data::Recordset> DataSource::openTable(const QString& databasePath, void (*beforeOpening)())
{
    if (!members_.contains(memberName_))
        members_ << memberName_;
    recordset_.reset();
    if (databasePath.isEmpty())
        throw data::DataError(QStringLiteral("The report has no database to read \"%1\" from.").arg(table_));
    std::shared_ptr<data::Connection> connection = data::Connection::open(databasePath);
    if (beforeOpening)
        beforeOpening();
    recordset_ = std::make_shared<data::Recordset>(std::move(connection), table_);
    return recordset_;
}

// ---------------------------------------------------------------------------------------------------

DorvikDataSource::DorvikDataSource(document::JobDocument& doc)
    : DataSource(QStringLiteral("Plates"), QStringLiteral("report1")), doc_(doc)
{
}

std::shared_ptr<data::Recordset> DorvikDataSource::getDataMember(const QString&)
{
    // All six job controls name the same file.
    std::shared_ptr<data::Recordset> rs = openTable(doc_.job.controls.Profiles.databaseName());
    const std::vector<Report1Row> rows = summaryRows(doc_.job);
    try {
        writeSummaryTable(*rs, rows);
    } catch (...) {
        recordset_.reset();
        throw;
    }
    build_ = nextBuild();
    lastBuilds()[rs->connection().path()] = build_;
    return rs;
}

DorvikDataSource::~DorvikDataSource()
{
    if (!recordset_ || build_ == 0)
        return;
    try {
        const auto last = lastBuilds().find(recordset_->connection().path());
        if (last == lastBuilds().end() || last->second != build_)
            return; // a later build's rows are in the table now
        data::Recordset& rs = *recordset_;
        data::Transaction cleanup(rs.sharedConnection());
        if (rs.recordCount() > 0) {
            rs.moveFirst();
            while (!rs.eof()) {
                rs.deleteRecord();
                rs.moveNext();
            }
        }
        cleanup.commit();
        lastBuilds().erase(last);
    } catch (...) {
        // The clean-up ends quietly; the rows left stay in the table.
    }
}

// ---------------------------------------------------------------------------------------------------

report3datasource::report3datasource(document::JobDocument& doc)
    : DataSource(QStringLiteral("Report3"), QStringLiteral("report3")), doc_(doc)
{
}

std::shared_ptr<data::Recordset> report3datasource::getDataMember(const QString&)
{
    return openTable(doc_.job.controls.Settings.databaseName());
}

report3datasource::~report3datasource()
{
    if (!recordset_)
        return;
    try {
        data::Recordset& rs = *recordset_;
        // The rows as they are in the file now, by row id: a row the friction procedure has rewritten
        // since (deleted, or written anew under a reused id) is not this report's any more.
        const data::Recordset now(rs.sharedConnection(), rs.table());
        data::Transaction cleanup(rs.sharedConnection());
        auto stillOurs = [&] {
            const int at = now.rowOf(rs.bookmark());
            if (at < 0)
                return false;
            for (int f = 0; f < rs.fieldCount(); ++f)
                if (!now.valueAt(at, f).sameAs(rs.fieldRef(f)))
                    return false;
            return true;
        };
        if (rs.recordCount() > 0) {
            rs.moveFirst();
            while (!rs.eof() && stillOurs()) {
                rs.deleteRecord();
                rs.moveNext();
            }
        }
        cleanup.commit();
    } catch (...) {
        // A failing file ends the clean-up quietly: the rows stay, the program goes on.
    }
}

// ---------------------------------------------------------------------------------------------------

report2adatasource::report2adatasource(document::JobDocument& doc)
    : DataSource(QStringLiteral("Report2a"), QStringLiteral("report2a")), doc_(doc)
{
}

std::shared_ptr<data::Recordset> report2adatasource::getDataMember(const QString&)
{
    return openTable(doc_.job.controls.Settings.databaseName(), &pauseTwice);
}

report4datasource::report4datasource(document::JobDocument& doc)
    : DataSource(QStringLiteral("Report4"), QStringLiteral("report4")), doc_(doc)
{
}

std::shared_ptr<data::Recordset> report4datasource::getDataMember(const QString&)
{
    return openTable(doc_.job.controls.Settings.databaseName());
}

} // namespace dorvik::reports
