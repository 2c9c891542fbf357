#pragma once
// The job-file commands for the real job window. Header only: the main-window library does not link
// the job window, the program (and a test that links both) includes this where it wires them up:
//
//     dorvik::mainwindow::installJobWindows();
//     dorvik::mainwindow::installJobFiles();

#include "jobwindow/frmdocument.h"
#include "mainwindow/jobfilecommands.h"

#include <QPointer>

namespace dorvik::mainwindow {

// A job window as the job-file commands see it.
class FrmDocumentJobFile : public JobFileWindow {
public:
    explicit FrmDocumentJobFile(jobwindow::frmdocument* w) : w_(w) {}

    engine::JobControls& controls() override { return w_->job.controls; }
    QString tag() const override { return w_ ? w_->Tag : QString(); }
    void setTag(const QString& tag) override { w_->Tag = tag; }
    QString caption() const override { return w_ ? w_->Caption() : QString(); }
    void setCaption(const QString& caption) override { w_->setCaption(caption); }
    float factor() const override { return w_ ? w_->factor : 0.0f; }
    void setFactor(float f) override { w_->factor = f; }
    void drawsoils() override { w_->drawsoils(); }
    void drawanchors(bool anchorupdate) override { w_->drawanchors(anchorupdate); }
    void drawwatertable() override { w_->drawwatertable(); }
    void refreshBoundControls() override { w_->refreshBoundControls(); }

private:
    QPointer<jobwindow::frmdocument> w_;
};

inline std::unique_ptr<JobFileWindow> frmdocumentJobFile(QWidget* jobWidget)
{
    auto* w = qobject_cast<jobwindow::frmdocument*>(jobWidget);
    if (!w)
        return nullptr;
    return std::make_unique<FrmDocumentJobFile>(w);
}

inline void installJobFiles()
{
    installJobFileCommands(&frmdocumentJobFile);
}

} // namespace dorvik::mainwindow
