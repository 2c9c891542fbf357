#pragma once
// The one way test code makes a fixture job: a job file copied from the shipped template into a fresh
// program folder, and a JobContext whose controls are bound to it and to the settings database, as the
// job window binds them. The folder fixtures (the engine's JobFixture, the drawing tests' DrawnJob) are
// thin layers on it. The template job is English, type "tension", with anchor slot 1 current and no soil
// layers, profile or failure-surface points.

#include "engine/jobcontext.h"
#include "support/fixtures.h"

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

namespace dorvik::testing {

class FixtureJob {
public:
    using Fields = std::initializer_list<std::pair<const char*, Value>>;

    // Makes the job `name` in `folder` and binds `ctx` to it; both must outlive this object.
    FixtureJob(const TempProgramFolder& folder, engine::JobContext& ctx, const QString& name)
        : ctx_(ctx), file_(folder.makeJob(name))
    {
        ctx_.controls.bindSettings(folder.settingsDatabase());
        ctx_.controls.bindJob(file_);
        ctx_.controls.bindCatalogue(folder.settingsDatabase());
    }
    FixtureJob(const FixtureJob&) = delete;
    FixtureJob& operator=(const FixtureJob&) = delete;

    const QString& file() const { return file_; }

    // Runs SQL on the job file directly (bound parameters), and reads a field back from the file.
    void exec(const QString& sql, const std::vector<Value>& params = {}) { execOnFile(file_, sql, params); }
    Value stored(const QString& table, const QString& field, int position = 0)
    {
        return storedField(file_, table, field, position);
    }

    // The one JobInfo row.
    void setJobInfo(const QString& field, const Value& v)
    {
        data::Recordset& rs = ctx_.jobInfo();
        rs.moveFirst();
        rs.setAndUpdate(field, v);
    }

    // A field of the current anchor (slot 1 unless the test moved Anchors).
    void setAnchor(const QString& field, const Value& v)
    {
        data::Recordset& rs = ctx_.anchors();
        if (!rs.hasCurrent())
            rs.moveFirst();
        rs.setAndUpdate(field, v);
    }

    // Makes anchor slot `number` (1 to 8) the current anchor.
    void selectAnchor(int number)
    {
        ctx_.anchors().moveFirst();
        ctx_.anchors().setAbsolutePosition(number - 1);
    }

    // Makes anchor slot `number` current and sets fields there in one update.
    void setAnchorFields(int number, Fields fields)
    {
        selectAnchor(number);
        data::Recordset& rs = ctx_.anchors();
        rs.edit();
        for (const auto& [name, value] : fields)
            rs.setField(QString::fromLatin1(name), value);
        rs.update();
    }

    // A field of anchor slot `number`, which becomes current.
    Value anchorField(int number, const char* name)
    {
        selectAnchor(number);
        return ctx_.anchors().field(QString::fromLatin1(name));
    }

    // Appends a soil layer with its top `depth` (job length units) and further fields. The new row is
    // current and last: the recordset keeps the order of adding until it is requeried, which reads the
    // stored order (ascending depth).
    void addSoilLayer(const Value& depth, Fields fields = {})
    {
        data::Recordset& rs = ctx_.soilLayers();
        rs.addNew();
        rs.setField(QStringLiteral("depth"), depth);
        for (const auto& [name, value] : fields)
            rs.setField(QString::fromLatin1(name), value);
        rs.update();
    }

    // Appends a point (x, y, and the sort key the caller gives) to the profile or failure-surface rows.
    static void addPoint(data::Recordset& rs, const Value& x, const Value& y, const Value& xsort)
    {
        rs.addNew();
        rs.setField(QStringLiteral("x"), x);
        rs.setField(QStringLiteral("y"), y);
        rs.setField(QStringLiteral("xsort"), xsort);
        rs.update();
    }

private:
    engine::JobContext& ctx_;
    QString file_;
};

} // namespace dorvik::testing
