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
    if (platform::MessageService* m = platform::services().messages)
        m->show(text, platform::Buttons::Ok, platform::Icon::Warning);
}

// The job window's activation. It runs once the command that made the window active is over: a job
// window is made first and bound to its job afterwards, within the same command, and its activation
// must see the job (and the untitled start-up window must see that it was left without one).
void activateLater(jobwindow::frmdocument* window)
{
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

class FrmDocumentPort : public JobWindowPort {
public:
    explicit FrmDocumentPort(jobwindow::frmdocument* w) : w_(w) {}

    QWidget* widget() override { return w_.data(); }
    QString tag() const override { return w_ ? w_->Tag : QString(); }
    void setTag(const QString& tag) override
    {
        if (w_)
            w_->Tag = tag;
    }
    float factor() const override { return w_ ? w_->factor : 0.0f; }
    void setFactor(float f) override
    {
        if (w_)
            w_->factor = f;
    }
    float graphicTop() const override { return w_ ? w_->Graphictop : 0.0f; }

    bool hasJob() override { return w_ && w_->JobInfo.isOpen() && w_->JobInfo.recordset().recordCount() > 0; }
    QString jobDatabaseName() const override { return w_ ? w_->JobInfo.databaseName() : QString(); }
    Value jobInfoField(const QString& name) override
    {
        if (!w_ || !w_->JobInfo.isOpen() || !w_->JobInfo.recordset().hasCurrent())
            return Value::null();
        return w_->JobInfo.recordset().field(name);
    }
    void setUserLoadInUse(bool inUse) override
    {
        if (w_)
            w_->job.mainWindow.userLoadInUse = inUse;
    }
    void commitJobInfo() override
    {
        data::Recordset& rs = w_->JobInfo.recordset();
        rs.edit();
        rs.update();
    }
    void setJobInfoField(const QString& name, const Value& v) override
    {
        data::Recordset& rs = w_->JobInfo.recordset();
        if (!rs.hasCurrent())
            rs.moveFirst();
        rs.edit();
        rs.setField(name, v);
        rs.update();
    }
    void setAnchorField(const QString& name, const Value& v) override
    {
        data::Recordset& rs = w_->Anchors.recordset();
        rs.edit();
        rs.setField(name, v);
        rs.update();
    }
    int anchorCount() override { return w_ && w_->Anchors.isOpen() ? w_->Anchors.recordset().recordCount() : 0; }
    void setAnchorFieldsAt(int row, const Fields& fields) override
    {
        data::Recordset& rs = w_->Anchors.recordset();
        rs.setAbsolutePosition(row);
        rs.edit();
        for (const auto& [name, v] : fields)
            rs.setField(name, v);
        rs.update();
    }
    void moveFirstAnchor() override
    {
        if (w_ && w_->Anchors.isOpen())
            w_->Anchors.recordset().moveFirst();
    }
    void setcaption() override { w_->setcaption(); }
    void showHorizontalDatum(bool shown, const QString& datumCaption) override
    {
        if (!w_)
            return;
        if (w_->TxtDatumX)
            w_->TxtDatumX->setVisible(shown);
        w_->picture.label(QStringLiteral("LblDatumX")).visible = shown;
        w_->picture.label(QStringLiteral("LblDatumDepth")).caption = datumCaption;
        w_->picture.notify();
    }
    bool soilGridVisible() override { return w_ && w_->DbgSoil && !w_->DbgSoil->isHidden(); }
    void setPointGridsVisible(bool shown) override
    {
        if (!w_)
            return;
        if (w_->DbgProfiles)
            w_->DbgProfiles->setVisible(shown);
        if (w_->DBGfaults)
            w_->DBGfaults->setVisible(shown);
    }
    void setLblMetric(const QString& caption) override
    {
        if (w_ && w_->picture.hasLabels(QStringLiteral("LblMetric"))) {
            w_->picture.label(QStringLiteral("LblMetric")).caption = caption;
            w_->picture.notify();
        }
    }
    void clearPicture() override
    {
        if (w_)
            w_->picture.Cls();
    }
    void drawsoils() override { w_->drawsoils(); }
    void drawdepthlines() override { w_->drawdepthlines(); }
    void DrawGridlines() override { w_->DrawGridlines(); }
    void drawanchors(bool anchorupdate) override { w_->drawanchors(anchorupdate); }
    void drawprofile() override { w_->drawprofile(); }
    void drawFaults() override { w_->drawFaults(); }
    void drawwatertable() override { w_->drawwatertable(); }
    void pleaserun(bool stale) override { w_->pleaserun(stale); }

    void activated() override
    {
        if (w_)
            activateLater(w_.data());
    }
    data::GuardScope guardScope() override { return w_ ? w_->guardScope() : data::GuardScope{}; }

private:
    QPointer<jobwindow::frmdocument> w_;
};

} // namespace

std::unique_ptr<JobWindowPort> makeJobWindowPort(jobwindow::frmdocument* window)
{
    return std::make_unique<FrmDocumentPort>(window);
}

void installJobWindows()
{
    frmMain::setJobWindowFactory([]() -> std::unique_ptr<JobWindowPort> {
        auto* w = new jobwindow::frmdocument(frmMain::instance());
        w->job.keys = readHiddenModeKeys();
        return makeJobWindowPort(w);
    });
}

jobwindow::frmdocument* activeDocument()
{
    frmMain* m = frmMain::instance();
    return m ? qobject_cast<jobwindow::frmdocument*>(m->ActiveForm()) : nullptr;
}

} // namespace dorvik::mainwindow
