/*
 * Runs a real frmMain with nothing real behind it: each job window is a double and the commands in
 * the global registry are stubs. Most of what the main window asks for ends up as a line in one
 * shared QStringList, so a test compares lists and checks the order of calls as well as the calls
 * themselves. A test usually builds the fixture, opens jobs, clears the log, triggers one action
 * and compares. The registry, the job window factory and the placement file are process-wide, so
 * the fixture sets them before it creates the window and resets them after destroying it.
 */
#pragma once
// Shared pieces of the main-window tests: one application object for the program, a stand-in job
// window that records what the main window asks of it, and a command registry that records commands.

#include "mainwindow/commandregistry.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowport.h"
#include "mainwindow/placement.h"
#include "support/application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <map>
#include <memory>

namespace dorvik::mainwindow::testing {

inline QApplication& app() { return dorvik::testing::ensureApplication(); }

// A job window's widget that can refuse to close, as a job window whose save question was cancelled.
class FakeJobWidget : public QWidget {
public:
    bool refuse = false;
    QStringList* log = nullptr;
    // Called before the close is accepted or refused, so a test can look at the main window while
    // the close is still under way. It may stay empty.
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (onClose)
            onClose();
        // An ignored close event leaves the widget open and makes QWidget::close() return false,
        // which is how the main window learns of the refusal.
        if (refuse)
            e->ignore();
        else
            e->accept();
    }
};

// Drawing calls and data writes are logged, while tag, caption and factor are only stored. A test
// must read those three through their getters, because a change to them leaves no line in the log.
class FakeJob : public JobWindowPort {
public:
    explicit FakeJob(QStringList* log) : log_(log), widget_(new FakeJobWidget) { widget_->log = log; }

    QWidget* widget() override { return widget_; }
    FakeJobWidget* fakeWidget() { return widget_; }
    engine::JobControls& controls() override { return controls_; }
    QString tag() const override { return tag_; }
    void setTag(const QString& t) override { tag_ = t; }
    QString caption() const override { return caption_; }
    void setCaption(const QString& c) override { caption_ = c; }
    float factor() const override { return factor_; }
    void setFactor(float f) override { factor_ = f; }
    float graphicTop() const override { return graphicTop_; }
    bool hasJob() override { return bound; }
    QString jobDatabaseName() const override { return tag_; }
    Value jobInfoField(const QString& name) override
    {
        // Names are looked up in lower case, so a test that fills jobInfo directly must use
        // lower-case keys such as "units". A field nobody has set reads as null.
        const auto it = jobInfo.find(name.toLower());
        return it == jobInfo.end() ? Value::null() : it->second;
    }
    void setJobInfoField(const QString& name, const Value& v) override
    {
        // The value is stored under the lower-case name, but the log line keeps the name as the
        // caller spelled it.
        jobInfo[name.toLower()] = v;
        *log_ << QStringLiteral("setJobInfoField:%1=%2").arg(name, v.toText());
    }
    void commitJobInfo() override { *log_ << "commitJobInfo"; }
    void setAnchorField(const QString& name, const Value& v) override
    {
        *log_ << QStringLiteral("setAnchorField:%1=%2").arg(name, v.toText());
    }
    // Fixed at eight; the application-type tests count on rows 0 to 7.
    int anchorCount() override { return 8; }
    void setAnchorFieldsAt(int row, const Fields& fields) override
    {
        // One line per row with the fields in the order Fields yields them, for example
        // "setAnchorFieldsAt:0:extensionlength=10,installangle=90,datumdepth=0".
        QStringList set;
        for (const auto& [name, v] : fields)
            set << name + "=" + v.toText();
        *log_ << QStringLiteral("setAnchorFieldsAt:%1:%2").arg(row).arg(set.join(","));
    }
    void moveFirstAnchor() override { *log_ << "moveFirstAnchor"; }
    void setcaption() override { *log_ << "setcaption"; }
    void showHorizontalDatum(bool shown, const QString& caption) override
    {
        *log_ << QStringLiteral("showHorizontalDatum:%1:%2").arg(int(shown)).arg(caption);
    }
    bool soilGridVisible() override { return soilGridShown; }
    void setPointGridsVisible(bool shown) override { *log_ << QStringLiteral("setPointGridsVisible:%1").arg(int(shown)); }
    void setLblMetric(const QString& c) override
    {
        lblMetric = c;
        *log_ << "LblMetric:" + c;
    }
    void clearPicture() override { *log_ << "Cls"; }
    void drawsoils() override { *log_ << "drawsoils"; }
    void drawdepthlines() override { *log_ << "drawdepthlines"; }
    void DrawGridlines() override { *log_ << "DrawGridlines"; }
    void drawanchors(bool a) override { *log_ << QStringLiteral("drawanchors:%1").arg(a ? "True" : "False"); }
    void drawprofile() override { *log_ << "drawprofile"; }
    void drawFaults() override { *log_ << "drawFaults"; }
    void drawwatertable() override { *log_ << "drawwatertable"; }
    void pleaserun(bool s) override { *log_ << QStringLiteral("pleaserun:%1").arg(s ? "True" : "False"); }

    std::map<QString, Value> jobInfo; // lower-case field names
    bool bound = true;
    bool soilGridShown = false;
    QString lblMetric;
    float factor_ = 80;
    // The zoom cases have this number in their sums: 120*30 + 1560 + 1800 = 6960.
    float graphicTop_ = 1560;

private:
    // Not owned; the list must outlive the job.
    QStringList* log_;
    FakeJobWidget* widget_;
    engine::JobControls controls_; // unbound: the shell's commands never reach the data
    QString tag_;
    QString caption_;
};

// Records every registered command that runs, as "name" or "name:argument".
inline void recordAllCommands(QStringList* log)
{
    CommandRegistry& r = commandRegistry();
    // Both tables are emptied first, so a command left by an earlier test cannot run. Whatever is
    // not listed below stays unregistered, and the soil editor test relies on that for
    // ShowSoilEdit.
    r.commands().clear();
    r.textCommands().clear();
    // Each lambda copies n, because the list the loop walks is gone once the loop ends.
    for (const QString& n : {cmd::FileNew, cmd::FileSave, cmd::FileSaveAs, cmd::FileDelete, cmd::FilePageSetup,
                             cmd::FilePrint, cmd::FilePrintForm, cmd::FilePrintGraph, cmd::FilePrintMultiGraph,
                             cmd::FilePreview, cmd::ShowProfile, cmd::ViewTable, cmd::ViewGraph, cmd::ViewGraphall,
                             cmd::ShowUserOptions, cmd::ShowConfigure, cmd::ShowProperties, cmd::ShowShotgun,
                             cmd::ShowUserLoad, cmd::ShowCatalogueOptions})
        r.set(n, [log, n] { *log << n; });
    for (const QString& n : {cmd::OpenJob, cmd::SetAnchorType, cmd::Run, cmd::ShowBrowser})
        r.setText(n, [log, n](const QString& a) { *log << n + ":" + a; });
}

// A main window whose job windows are FakeJobs logging into `log`, with its placement kept in a
// temporary file.
struct MainWindowFixture {
    // Declared first and so destroyed last: the window, its jobs and the commands all hold a
    // pointer to it.
    QStringList log;
    QTemporaryDir dir;
    std::unique_ptr<frmMain> main;
    // Borrowed pointers; the factory hands each job over as a unique_ptr. Closing a window removes
    // no entry, so the size counts the jobs made, not those still open.
    std::vector<FakeJob*> jobs;

    MainWindowFixture()
    {
        // Qt needs the application object before the first widget is created.
        app();
        PlacementStore::setFileOverride(dir.filePath("placement.ini"));
        recordAllCommands(&log);
        frmMain::setJobWindowFactory([this]() -> std::unique_ptr<JobWindowPort> {
            auto job = std::make_unique<FakeJob>(&log);
            jobs.push_back(job.get());
            return job;
        });
        main = std::make_unique<frmMain>();
    }
    ~MainWindowFixture()
    {
        // The window goes first, while the factory and commands it may still call are in place.
        // The factory captures this fixture, so it must not stay installed after it.
        main.reset();
        frmMain::setJobWindowFactory({});
        commandRegistry().commands().clear();
        commandRegistry().textCommands().clear();
        PlacementStore::setFileOverride(QString());
    }
    FakeJob* openJob()
    {
        main->OpenNewJobWindow();
        return jobs.back();
    }
};

} // namespace dorvik::mainwindow::testing
