/*
 * Connects the main window to the real job window. A factory makes each window and wraps it in a
 * port, through which commands read and change the job, its captions and its drawing. Each port
 * call first passes one check, act for changes or ask for answers, that looks up a weakly held
 * window, so a port may outlive its window. Activation alone is put off: it is queued on the event
 * loop and checks again, when it runs, that the window exists and is still the active one.
 */
#include "mainwindow/jobwindowfactory.h"

#include "data/datacontrol.h"
#include "jobwindow/activation.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/hiddenmodekeys.h"
#include "platform/services.h"

#include <QPointer>
#include <QTimer>

#include <exception>

namespace dorvik::mainwindow {

namespace {

void reportActivationFailure(const QString& text)
{
    // Without a message service the text is dropped, so a failed activation then goes unreported.
    if (platform::MessageService* m = platform::services().messages)
        m->show(text, platform::Buttons::Ok, platform::Icon::Warning);
}

// The job window's activation. It runs once the command that made the window active is over: a job
// window is made first and bound to its job afterwards, within the same command, and its activation
// must see the job (and the untitled start-up window must see that it was left without one).
void activateLater(jobwindow::frmdocument* window)
{
    // The guarded pointer is captured by value and turns null when the window is destroyed. The
    // window is also the timer's context object, so its destruction cancels the pending call.
    QPointer<jobwindow::frmdocument> w(window);
    QTimer::singleShot(0, window, [w] {
        if (!w)
            return;
        // Another job window became active in the meantime: its own activation follows.
        if (frmMain* m = frmMain::instance(); m && m->ActiveForm() != w.data())
            return;
        // Nothing may escape into the event loop: a job that cannot be read is reported and the
        // window stays as it is.
        try {
            jobwindow::Form_Activate(*w);
        } catch (const data::DataError& e) {
            reportActivationFailure(QStringLiteral("The job could not be read: %1").arg(e.message()));
        } catch (const std::exception& e) {
            reportActivationFailure(QStringLiteral("The job window could not be made ready: %1")
                                        .arg(QString::fromStdString(e.what())));
        }
    });
}

// The main window's one port to a real job window, for its commands and its job-file commands alike.
class FrmDocumentPort : public JobWindowPort {
public:
    explicit FrmDocumentPort(jobwindow::frmdocument* w) : w_(w) {}

    QWidget* widget() override { return w_.data(); }
    engine::JobControls& controls() override
    {
        // A closed window's controls are unbound ones: using them is a data error, never a crash.
        jobwindow::frmdocument* w = window();
        // The fallback belongs to this port, so the returned reference stays valid only as long as
        // the port does. A reference taken while the window was open does not switch to the
        // fallback later; ask again after anything that may close the window.
        return w ? w->job.controls : closedControls_;
    }
    QString tag() const override { return ask([](auto& w) { return w.Tag; }, QString()); }
    void setTag(const QString& tag) override
    {
        act([&](auto& w) { w.Tag = tag; });
    }
    QString caption() const override { return ask([](auto& w) { return w.Caption(); }, QString()); }
    void setCaption(const QString& caption) override
    {
        act([&](auto& w) { w.setCaption(caption); });
    }
    float factor() const override { return ask([](auto& w) { return w.factor; }, 0.0f); }
    void setFactor(float f) override
    {
        act([f](auto& w) { w.factor = f; });
    }
    float graphicTop() const override { return ask([](auto& w) { return w.Graphictop; }, 0.0f); }

    bool hasJob() override
    {
        // The open test must come first: the recordset is reached only once the control is known
        // to be open.
        return ask([](auto& w) { return w.JobInfo.isOpen() && w.JobInfo.recordset().recordCount() > 0; }, false);
    }
    QString jobDatabaseName() const override { return ask([](auto& w) { return w.JobInfo.databaseName(); }, QString()); }
    Value jobInfoField(const QString& name) override
    {
        return ask(
            [&](auto& w) -> Value {
                // A closed window, an unbound control and a missing current row all answer Null,
                // so a caller cannot tell these from a field that holds Null.
                if (!w.JobInfo.isOpen() || !w.JobInfo.recordset().hasCurrent())
                    return Value::null();
                return w.JobInfo.recordset().field(name);
            },
            Value::null());
    }
    void setUserLoadInUse(bool inUse) override
    {
        act([inUse](auto& w) { w.job.mainWindow.userLoadInUse = inUse; });
    }
    void commitJobInfo() override
    {
        // Unlike setJobInfoField, this neither looks for a row nor sets a field: the edit and
        // update apply to the row that is current.
        act([](auto& w) {
            data::Recordset& rs = w.JobInfo.recordset();
            rs.edit();
            rs.update();
        });
    }
    void setJobInfoField(const QString& name, const Value& v) override
    {
        act([&](auto& w) {
            data::Recordset& rs = w.JobInfo.recordset();
            // The first row is sought only when no row is current; otherwise the write goes to the
            // row the control already stands on.
            if (!rs.hasCurrent())
                rs.moveFirst();
            rs.edit();
            rs.setField(name, v);
            rs.update();
        });
    }
    void setAnchorField(const QString& name, const Value& v) override
    {
        // Writes to the current anchor row, so the caller must have positioned the recordset
        // beforehand, for example with moveFirstAnchor.
        act([&](auto& w) {
            data::Recordset& rs = w.Anchors.recordset();
            rs.edit();
            rs.setField(name, v);
            rs.update();
        });
    }
    int anchorCount() override
    {
        return ask([](auto& w) { return w.Anchors.isOpen() ? w.Anchors.recordset().recordCount() : 0; }, 0);
    }
    void setAnchorFieldsAt(int row, const Fields& fields) override
    {
        act([&](auto& w) {
            data::Recordset& rs = w.Anchors.recordset();
            // The recordset stays on this row afterwards, so a later setAnchorField writes here
            // too. All the fields share one edit and update.
            rs.setAbsolutePosition(row);
            rs.edit();
            for (const auto& [name, v] : fields)
                rs.setField(name, v);
            rs.update();
        });
    }
    void moveFirstAnchor() override
    {
        act([](auto& w) {
            if (w.Anchors.isOpen())
                w.Anchors.recordset().moveFirst();
        });
    }
    void setcaption() override
    {
        act([](auto& w) { w.setcaption(); });
    }
    void showHorizontalDatum(bool shown, const QString& datumCaption) override
    {
        act([&](auto& w) {
            if (w.TxtDatumX)
                w.TxtDatumX->setVisible(shown);
            w.picture.label(QStringLiteral("LblDatumX")).visible = shown;
            w.picture.label(QStringLiteral("LblDatumDepth")).caption = datumCaption;
            // One notification after both label changes covers them together.
            w.picture.notify();
        });
    }
    // Tests whether the grid itself was hidden, not whether it is on screen: a grid not explicitly
    // hidden counts as visible even while its job window is not yet shown.
    bool soilGridVisible() override { return ask([](auto& w) { return w.DbgSoil && !w.DbgSoil->isHidden(); }, false); }
    void setPointGridsVisible(bool shown) override
    {
        act([shown](auto& w) {
            if (w.DbgProfiles)
                w.DbgProfiles->setVisible(shown);
            if (w.DBGfaults)
                w.DBGfaults->setVisible(shown);
        });
    }
    void setLblMetric(const QString& caption) override
    {
        act([&](auto& w) {
            if (w.picture.hasLabels(QStringLiteral("LblMetric"))) {
                w.picture.label(QStringLiteral("LblMetric")).caption = caption;
                w.picture.notify();
            }
        });
    }
    void clearPicture() override
    {
        act([](auto& w) { w.picture.Cls(); });
    }
    void drawsoils() override
    {
        act([](auto& w) { w.drawsoils(); });
    }
    void drawdepthlines() override
    {
        act([](auto& w) { w.drawdepthlines(); });
    }
    void DrawGridlines() override
    {
        act([](auto& w) { w.DrawGridlines(); });
    }
    void drawanchors(bool anchorupdate) override
    {
        act([anchorupdate](auto& w) { w.drawanchors(anchorupdate); });
    }
    void drawprofile() override
    {
        act([](auto& w) { w.drawprofile(); });
    }
    void drawFaults() override
    {
        act([](auto& w) { w.drawFaults(); });
    }
    void drawwatertable() override
    {
        act([](auto& w) { w.drawwatertable(); });
    }
    void pleaserun(bool stale) override
    {
        act([stale](auto& w) { w.pleaserun(stale); });
    }
    void refreshBoundControls() override
    {
        act([](auto& w) { w.refreshBoundControls(); });
    }

    void tellUnfinishedEntries() override
    {
        act([](auto& w) { w.tellUnfinishedSoilLayer(); });
    }
    void CmdTA_GotFocus(int index) override
    {
        act([index](auto& w) { w.CmdTA_GotFocus(index); });
    }
    void activated() override
    {
        // Returns before the activation has run, so the caller must not rely on its effects within
        // the same command.
        act([](auto& w) { activateLater(&w); });
    }
    data::GuardScope guardScope() override { return ask([](auto& w) { return w.guardScope(); }, data::GuardScope{}); }

private:
    // The one check for a closed window: the window, or null once it is gone. A closed window does
    // nothing and answers empty.
    jobwindow::frmdocument* window() const { return w_.data(); }
    // Exceptions from the call pass through to the caller; only the queued activation catches them
    // itself.
    template <class Call>
    void act(Call call)
    {
        if (jobwindow::frmdocument* w = window())
            call(*w);
    }
    // The closed-window answer also fixes the return type: with 0 the result is an int, with 0.0f
    // a float, and the call's own result is converted to it.
    template <class Call, class Result>
    Result ask(Call call, Result closed) const
    {
        jobwindow::frmdocument* w = window();
        return w ? Result(call(*w)) : closed;
    }

    QPointer<jobwindow::frmdocument> w_;
    engine::JobControls closedControls_;
};

} // namespace

// The caller owns the port but not the window. A port made on a null window behaves like one whose
// window has closed.
std::unique_ptr<JobWindowPort> makeJobWindowPort(jobwindow::frmdocument* window)
{
    return std::make_unique<FrmDocumentPort>(window);
}

void installJobWindows()
{
    frmMain::setJobWindowFactory([]() -> std::unique_ptr<JobWindowPort> {
        auto* w = new jobwindow::frmdocument(frmMain::instance());
        // The keys are set before the port is handed out, so they are in place before any command
        // can reach the window.
        w->job.keys = readHiddenModeKeys();
        return makeJobWindowPort(w);
    });
}

jobwindow::frmdocument* activeDocument()
{
    // Null when there is no main window, no active form, or an active form of another type; the
    // cast accepts a null form.
    frmMain* m = frmMain::instance();
    return m ? qobject_cast<jobwindow::frmdocument*>(m->ActiveForm()) : nullptr;
}

} // namespace dorvik::mainwindow
