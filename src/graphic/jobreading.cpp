/*
 * Reads job settings and hands out recordsets, testing first whether the control is open, so that
 * an unbound window yields Null, false or nullptr.
 */
#include "graphic/jobreading.h"

#include "engine/module1.h"

namespace dorvik::graphic {

Value jobInfo(engine::JobContext& job, const QString& field)
{
    if (!job.controls.JobInfo.isOpen())
        return Value::null();
    return engine::jobInfoField(job, field);
}

bool metricUnits(engine::JobContext& job)
{
    if (!job.controls.JobInfo.isOpen())
        return false;
    return engine::isMetricJob(job);
}

QString typeText(engine::JobContext& job)
{
    const Value t = jobInfo(job, QStringLiteral("anchortype"));
    return t.isNull() ? QString() : t.toText().left(7);
}

bool tiebackGeometry(engine::JobContext& job)
{
    const QString t = typeText(job).toUpper();
    // SOILNAI is SOILNAIL cut to the seven characters typeText keeps.
    return t == QLatin1String("TIEBACK") || t == QLatin1String("SOILNAI");
}

data::Recordset* rereadControl(data::DataControl& control)
{
    // An open control is only requeried; refresh is kept for a closed one that names a database.
    if (control.isOpen()) {
        control.recordset().requery();
        return &control.recordset();
    }
    if (control.databaseName().isEmpty())
        return nullptr;
    control.refresh();
    return &control.recordset();
}

data::Recordset* openRecordset(data::DataControl& control)
{
    return control.isOpen() ? &control.recordset() : nullptr;
}

} // namespace dorvik::graphic
