/*
 * Gives a test a throwaway environment and reaches database files by path. The two folder classes
 * replace environment variables while they live and put the old values back when destroyed, so
 * overlapping objects must be destroyed in reverse order of construction. makeJob copies the
 * template from the prepared folder; the free functions then take the path of such a file on each
 * call.
 */
#include "support/fixtures.h"

#include "data/datacontrol.h"
#include "data/programfolder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <stdexcept>

namespace dorvik::testing {

TempProgramFolder::TempProgramFolder()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    // An unset variable and an empty one both read as an empty array, so this flag tells the
    // destructor whether to restore or unset.
    hadHome_ = qEnvironmentVariableIsSet("DORVIK_HOME");
    savedHome_ = qgetenv("DORVIK_HOME");
    qputenv("DORVIK_HOME", dir_.path().toUtf8());
    data::ensureProgramFolder();
    // The texts shown to the user follow the user's locale: the tests read them in the C locale
    // whatever the machine's, unless a test pins another.
    QLocale::setDefault(QLocale::c());
}

TempProgramFolder::~TempProgramFolder()
{
    if (hadHome_)
        qputenv("DORVIK_HOME", savedHome_);
    else
        qunsetenv("DORVIK_HOME");
}

TempHome::TempHome(bool withDocuments)
{
    if (!dir_.isValid() || (withDocuments && !QDir(dir_.path()).mkdir(QStringLiteral("Documents"))))
        throw std::runtime_error("cannot make a temporary home folder");
    for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
        // nullopt marks a variable that was unset. XDG_CONFIG_HOME stays unset, so settings
        // lookups fall back to .config under the new HOME.
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }
    qputenv("HOME", dir_.path().toUtf8());
}

TempHome::~TempHome()
{
    for (const auto& [name, value] : saved_)
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
}

QString TempProgramFolder::makeJob(const QString& name) const
{
    const QString target = file(name.endsWith(".mdb") ? name : "Dorvik-" + name + ".mdb");
    // QFile::copy refuses to overwrite, so an earlier job of the same name must go first.
    QFile::remove(target);
    if (!QFile::copy(file("db1.mdb"), target))
        throw std::runtime_error("cannot copy the job template");
    // The copy takes over the template's permissions; a read-only template would otherwise give a
    // job that cannot be written.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    return target;
}

void execOnFile(const QString& path, const QString& sql, const std::vector<Value>& params)
{
    data::Connection::open(path)->exec(sql, params);
}

Value storedField(const QString& path, const QString& table, const QString& field, int position)
{
    data::DataControl c(table);
    c.setDatabaseName(path);
    c.refresh();
    // Positions count from zero: 0 is the first row.
    c.recordset().setAbsolutePosition(position);
    return c.recordset().field(field);
}

Value fileField(const QString& path, const QString& table, const QString& field)
{
    data::DataControl c(table);
    c.setDatabaseName(path);
    c.refresh();
    data::Recordset& rs = c.recordset();
    rs.moveFirst();
    return rs.field(field);
}

int fileRows(const QString& path, const QString& table)
{
    data::DataControl c(table);
    c.setDatabaseName(path);
    c.refresh();
    return c.recordset().recordCount();
}

void setFileField(const QString& path, const QString& table, const QString& field, const Value& v)
{
    data::DataControl c(table);
    c.setDatabaseName(path);
    c.refresh();
    data::Recordset& rs = c.recordset();
    rs.moveFirst();
    rs.setAndUpdate(field, v);
}

QString shippedFile(const QString& name)
{
    return QStringLiteral(DORVIK_BUILD_SHARE_DIR) + "/" + name;
}

} // namespace dorvik::testing
