#pragma once
// Stand-ins for the job-file tests: a job window that is only its data controls, a main window that
// is only a list of such windows, and helpers that read what the files hold afterwards.

#include "data/datacontrol.h"
#include "data/programfolder.h"
#include "mainwindow/jobfilenames.h"
#include "mainwindow/jobfiles.h"
#include "platform/testdoubles.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <csignal>
#include <cstdio>
#include <QStringList>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <string>
#include <memory>
#include <vector>

namespace dorvik::mainwindow::testing {

struct FakeJobFileWindow : JobFileWindow {
    engine::JobControls c;
    QString tag_ = QStringLiteral("Dorvik-01");
    QString caption_;
    float factor_ = 80;
    QStringList log;

    QWidget* widget() override { return nullptr; }
    engine::JobControls& controls() override { return c; }
    QString tag() const override { return tag_; }
    void setTag(const QString& t) override { tag_ = t; }
    QString caption() const override { return caption_; }
    void setCaption(const QString& t) override { caption_ = t; }
    float factor() const override { return factor_; }
    void setFactor(float f) override { factor_ = f; }
    float graphicTop() const override { return 1560; }
    // The main window's own commands, which the job-file commands never use: recorded all the same.
    Value jobInfoField(const QString&) override { return Value::null(); }
    void commitJobInfo() override { log << "commitJobInfo"; }
    void setAnchorField(const QString& name, const Value&) override { log << "setAnchorField:" + name; }
    bool hasJob() override { return c.JobInfo.isOpen(); }
    QString jobDatabaseName() const override { return c.JobInfo.databaseName(); }
    void setJobInfoField(const QString& name, const Value&) override { log << "setJobInfoField:" + name; }
    int anchorCount() override { return 0; }
    void setAnchorFieldsAt(int row, const Fields&) override { log << QStringLiteral("setAnchorFieldsAt:%1").arg(row); }
    void moveFirstAnchor() override { log << "moveFirstAnchor"; }
    void setcaption() override { log << "setcaption"; }
    void showHorizontalDatum(bool shown, const QString&) override { log << QStringLiteral("showHorizontalDatum:%1").arg(int(shown)); }
    bool soilGridVisible() override { return false; }
    void setPointGridsVisible(bool shown) override { log << QStringLiteral("setPointGridsVisible:%1").arg(int(shown)); }
    void setLblMetric(const QString& c) override { log << "LblMetric:" + c; }
    void clearPicture() override { log << "Cls"; }
    void drawdepthlines() override { log << "drawdepthlines"; }
    void DrawGridlines() override { log << "DrawGridlines"; }
    void drawprofile() override { log << "drawprofile"; }
    void drawFaults() override { log << "drawFaults"; }
    void pleaserun(bool s) override { log << (s ? "pleaserun:True" : "pleaserun:False"); }
    void drawsoils() override
    {
        log << "drawsoils";
        if (!drawingFails.isEmpty())
            throw data::DataError(drawingFails);
    }
    QString drawingFails; // when set, drawsoils fails with this text
    void drawanchors(bool a) override { log << (a ? "drawanchors:True" : "drawanchors:False"); }
    void drawwatertable() override { log << "drawwatertable"; }
    void refreshBoundControls() override { log << "refreshBoundControls"; }
};

struct FakeJobFileHost : JobFileHost {
    std::vector<std::unique_ptr<FakeJobFileWindow>> windows;
    QString drawingFails; // given to every window made from now on
    FakeJobFileWindow* active = nullptr;
    bool justOpened = false;
    std::map<QString, bool> pressed;
    std::map<int, QString> captions;
    int soilnailRuns = 0;
    int discarded = 0;

    JobFileWindow* activeJobWindow() override { return active; }
    std::vector<JobFileWindow*> jobWindows() override
    {
        std::vector<JobFileWindow*> out;
        for (auto& w : windows)
            out.push_back(w.get());
        return out;
    }
    JobFileWindow* openNewJobWindow() override
    {
        windows.push_back(std::make_unique<FakeJobFileWindow>());
        active = windows.back().get();
        active->drawingFails = drawingFails;
        return active;
    }
    void discardJobWindow(JobFileWindow& w) override
    {
        ++discarded;
        remove(&w);
    }
    bool isjustopened() const override { return justOpened; }
    void setIsjustopened(bool on) override { justOpened = on; }
    bool buttonPressed(const QString& key) const override
    {
        const auto it = pressed.find(key);
        return it != pressed.end() && it->second;
    }
    void setButtonPressed(const QString& key, bool p) override { pressed[key] = p; }
    void setRecentFileCaption(int k, const QString& c) override { captions[k] = c; }
    void mnuSoilnail_Click() override { ++soilnailRuns; }

    void closeAll()
    {
        windows.clear();
        active = nullptr;
    }
    void remove(JobFileWindow* w)
    {
        for (auto it = windows.begin(); it != windows.end(); ++it) {
            if (it->get() == w) {
                windows.erase(it);
                break;
            }
        }
        active = windows.empty() ? nullptr : windows.back().get();
    }
    // Closes a window as the main window does: the job-file closing decides; true when it closed.
    bool close(JobFiles& files, FakeJobFileWindow* w)
    {
        if (!files.closeJobWindow(*w))
            return false;
        remove(w);
        return true;
    }
};

// The job-file commands on the fake host, with a program folder and a folder for the user's jobs of
// their own.
class JobFilesFixture : public ::testing::Test {
protected:
    dorvik::testing::TempProgramFolder program;
    dorvik::platform::ScopedTestServices services;
    QTemporaryDir user;
    FakeJobFileHost host;
    JobFiles files{host};

    QString userFile(const QString& name) const { return QDir::cleanPath(user.filePath(name)); }
};

// What a file holds: the first row's field of a table, and a table's row count.
// The file helpers of every folder's tests (tests/support/fixtures.h).
using ::dorvik::testing::fileField;
using ::dorvik::testing::fileRows;
using ::dorvik::testing::setFileField;

inline void addSoilLayer(data::DataControl& soilLayers, double depth)
{
    data::Recordset& rs = soilLayers.recordset();
    rs.addNew();
    rs.setField(QStringLiteral("depth"), Value(depth));
    rs.setField(QStringLiteral("soiltype"), Value(QStringLiteral("Clay")));
    rs.update();
}

inline void addSoilLayerToFile(const QString& path, double depth)
{
    data::DataControl c(QStringLiteral("SoilLayers"));
    c.setDatabaseName(path);
    c.refresh();
    addSoilLayer(c, depth);
}

// `cp -p from to`: the same bytes and modification time as a new file.
inline void copyKeepingTime(const QString& from, const QString& to)
{
    QFile::remove(to);
    ASSERT_TRUE(QFile::copy(from, to));
    QFile t(to);
    ASSERT_TRUE(t.open(QIODevice::ReadWrite));
    ASSERT_TRUE(t.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime));
}

// Another program (a sync tool, a file manager) renames `from` over `to`.
inline void renameOver(const QString& from, const QString& to)
{
    ASSERT_EQ(std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
}

// The lines of a lock or owner record naming another instance in the running process `pid` of this computer.
inline QByteArray recordOfRunningInstance(qint64 pid)
{
    return QStringLiteral("user=someone\nhost=%1\npid=%2\ninstance=elsewhere\nstarted=%3\nboot=%4\n")
        .arg(data::hostName())
        .arg(pid)
        .arg(processStartTime(pid), bootId())
        .toUtf8();
}

// In a helper process: says `word` to the test that started it, then waits until its standard input ends
// (the test closes it, or kills the helper).
inline void sayAndWaitForInputEnd(const char* word)
{
    std::cout << word << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

// Starts this test program as a second process running only `helperTest`, with the variables `env` added
// to its environment; with `word`, waits until it says it.
inline void startHelperProcess(QProcess& p, const char* helperTest, const std::map<QString, QString>& env,
                               const char* word)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : env)
        e.insert(name, value);
    p.setProcessEnvironment(e);
    p.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
            {QStringLiteral("--gtest_filter=") + QString::fromUtf8(helperTest)});
    EXPECT_TRUE(p.waitForStarted());
    if (!word)
        return;
    QByteArray out;
    while (!out.contains(word) && p.waitForReadyRead(30000))
        out += p.readAllStandardOutput();
    EXPECT_TRUE(out.contains(word)) << out.toStdString();
}

// The job-file commands over saved jobs, and jobs left open by a killed run of the program.
class SavedStateFixture : public JobFilesFixture {
protected:
    QStringList texts() const { return services.messages.texts(); }

    // A job saved as `name`.
    QString makeSavedJob(const QString& path, const QString& name = QStringLiteral("orig"))
    {
        QFile::copy(program.file("db1.mdb"), path);
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        setFileField(path, "JobInfo", "JobName", Value(name));
        return path;
    }
    // A job saved as "orig" (unless one is there already), opened by a second process of the program that
    // types "UNSAVED" and is killed (JobFileCrashHelper; `env` says more of how its run goes).
    QString crashedJob(const QString& path, const std::map<QString, QString>& env = {})
    {
        if (!QFileInfo::exists(path))
            makeSavedJob(path);
        std::map<QString, QString> all = env;
        all["DORVIK_CRASH_HELPER_JOB"] = path;
        QProcess child;
        startHelperProcess(child, "JobFileCrashHelper.EditsAJobAndWaitsToBeKilled", all, "ready");
        ::kill(pid_t(child.processId()), SIGKILL);
        EXPECT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(jobNameIn(path), "UNSAVED");
        EXPECT_EQ(jobNameIn(backupPath(path)), "orig");
        return path;
    }
    FakeJobFileWindow* open(const QString& path)
    {
        files.OpenJob(path);
        return host.active;
    }
    // Types `name` and closes with Yes under the job's own name: the job file stands as saved.
    void saveAndClose(JobFiles& f, FakeJobFileHost& h, FakeJobFileWindow* w, const QString& name)
    {
        ASSERT_NE(w, nullptr);
        w->c.JobInfo.recordset().setAndUpdate("JobName", Value(name));
        services.messages.script = {platform::Answer::Yes};
        services.fileDialogs.script = {w->tag()};
        EXPECT_TRUE(h.close(f, w));
    }
    void saveAndClose(FakeJobFileWindow* w, const QString& name) { saveAndClose(files, host, w, name); }
    void closeWithoutSaving(FakeJobFileWindow* w)
    {
        services.messages.script = {platform::Answer::No};
        EXPECT_TRUE(host.close(files, w));
    }

    static QString jobNameIn(const QString& path) { return fileField(path, "JobInfo", "JobName").toText(); }
};

// The questions of an open that finds a backup left by a run that stopped.
inline QString notClosedQuestion(const QString& path, const QString& backup)
{
    return "The job file " + path + " was not closed properly: the program stopped while it was open.\n\nGo back to "
           "its last saved state? No keeps the changes made since it was saved; closing without saving still returns "
           "to the saved state, kept in " + backup + ".";
}
inline QString olderStateQuestion(const QString& path, const QString& kept)
{
    return "The job file " + path + " was not closed properly: the program stopped while it was open. The job file "
           "was changed after that, so its backup holds an older state than the job file now does. That backup is "
           "kept in " + kept + ".\n\nGo back to that older state? No keeps the job file as it is now. Either way "
           "closing without saving returns to the job file as it is now.";
}
// Where a backup moved aside for a new job is kept.
inline QString keptPath(const QString& job, int n)
{
    const QString backup = backupPath(job);
    return backup.left(backup.size() - 4) + QStringLiteral(".kept-%1.bak").arg(n);
}

} // namespace dorvik::mainwindow::testing
