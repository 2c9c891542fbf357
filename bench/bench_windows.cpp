// Speed of what the user waits for in the real windows, offscreen: the main window with its job
// windows, the run behind "CALCULATE NOW" and the user-load window, as the program installs them.
//   - the user-load window's Calculate for one series, its result list and grid filled;
//   - "CALCULATE NOW" on a job of eight anchors of three helices, until the result table is filled and
//     the picture with the curves of the current anchor drawn;
//   - opening and running a job whose project information and soil type hold a megabyte of text;
//   - one committed edit of the comment box of an open job of 1, 50 and 200 MiB, and the open and the Save
//     of a job of 3 and 200 MiB (run them with TMPDIR on a RAM disk, so that other disk traffic does not
//     blur them): an edit costs one commit at every size, and an open or a Save one copy of the job.

#include "data/datacontrol.h"
#include "jobwindow/frmdocument.h"
#include "mainwindow/applicationtype.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobfilesetup.h"
#include "mainwindow/jobwindowfactory.h"
#include "mainwindow/placement.h"
#include "platform/testdoubles.h"
#include "run/runcommands.h"
#include "support/application.h"
#include "support/fixtures.h"
#include "userload/frmuserload.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <memory>

using namespace dorvik;

namespace {

// A benchmark whose work did not happen measured nothing: it says so on the error output as well as in
// its line of the table, and the program ends with a failure (see main below).
int failedRuns = 0;

void fail(benchmark::State& state, const QString& why)
{
    ++failedRuns;
    std::fprintf(stderr, "bench_windows: %s\n", qPrintable(why));
    state.SkipWithError(qPrintable(why));
}

// The program as main() puts it together, with the recording doubles for the desktop services.
struct Program {
    testing::TempProgramFolder folder;
    platform::ScopedTestServices services;
    QTemporaryDir dir;
    std::unique_ptr<mainwindow::frmMain> main;

    Program()
    {
        testing::ensureApplication();
        mainwindow::PlacementStore::setFileOverride(dir.filePath(QStringLiteral("p.ini")));
        main = std::make_unique<mainwindow::frmMain>();
        mainwindow::installJobWindows();
        mainwindow::installJobFiles();
        mainwindow::installApplicationTypeSwitch();
        run::installRunCommands();
        userload::installUserLoadCommands();
        main->show();
        main->resize(1400, 900);
        settle();
    }
    ~Program()
    {
        userload::uninstallUserLoadCommands();
        main->close();
        main.reset();
        settle();
        mainwindow::uninstallJobFileCommands();
        mainwindow::uninstallApplicationTypeSwitch();
        run::uninstallRunCommands();
        mainwindow::frmMain::setJobWindowFactory({});
        mainwindow::PlacementStore::setFileOverride(QString());
    }
    static void settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    jobwindow::frmdocument* open(const QString& path)
    {
        services.fileDialogs.script = {path};
        main->mnufileopen_Click();
        settle();
        return mainwindow::activeDocument();
    }
    void closeWithoutSaving()
    {
        services.messages.script = {platform::Answer::No};
        main->mnuFileClose_Click();
        settle();
    }
};

// Three layers (sand, clay, sand) in a job file made from the template.
void addSoil(const QString& path, const QString& firstType = QStringLiteral("Sand"))
{
    testing::execOnFile(path, QStringLiteral("INSERT INTO SoilLayers (depth, soiltype, phi, gamma, c, NC) VALUES "
                                             "(0, ?, '32', '115', '0', '9'), (12, 'Clay', '0', '120', '1500', '9'), "
                                             "(30, 'Sand', '36', '125', '0', '9')"),
                        {Value(firstType)});
}

// Eight complete anchors of three helices ("WJ 5", 22 to 36 ft, bearing and friction), or only the first.
void addAnchors(const QString& path, int count)
{
    for (int slot = 1; slot <= count; ++slot)
        testing::execOnFile(path,
                            QStringLiteral("UPDATE Anchors SET anchorfamily = 2, leadconfiguration = 2, "
                                           "leadconfigurex = 1, extensionlength = ?, installangle = 90, "
                                           "datumdepth = 2, calculate = '2', method = '0', "
                                           "frictionmaterial = 'CONCRETE', discdistance1 = 16, discwidth1 = 6 "
                                           "WHERE anchornumber = ?"),
                            {Value(20 + 2 * slot), Value(slot)});
}

// The job at `path` opened in its window; null, with the benchmark failed, when it does not open.
jobwindow::frmdocument* openJob(benchmark::State& state, Program& program, const QString& path)
{
    jobwindow::frmdocument* job = program.open(path);
    if (!job)
        fail(state, QStringLiteral("the job did not open"));
    return job;
}

// CALCULATE NOW on the job at `path`, timed until the table is filled and the picture drawn; the run must
// leave at least `minRows` result rows and no message, or the benchmark fails at its first run. Gives the
// number of rows.
int timeCalculateNow(benchmark::State& state, Program& program, const QString& path, int minRows)
{
    jobwindow::frmdocument* job = openJob(state, program, path);
    if (!job)
        return 0;
    const auto notComputed = [&]() -> QString {
        const QStringList told = program.services.messages.texts();
        const int rows = job->DbgPlates->rowCount();
        if (rows >= minRows && told.isEmpty())
            return {};
        return QStringLiteral("the anchors were not all computed (%1 result rows of at least %2)%3")
            .arg(rows)
            .arg(minRows)
            .arg(told.isEmpty() ? QString() : QStringLiteral("; the program said: ") + told.join(QStringLiteral("; ")));
    };
    bool checked = false;
    for (auto _ : state) {
        job->calculatenow();
        Program::settle();
        if (!checked) {
            checked = true;
            if (const QString why = notComputed(); !why.isEmpty()) {
                fail(state, why);
                break;
            }
        }
    }
    const int rows = job->DbgPlates->rowCount();
    if (checked && !state.error_occurred()) {
        if (const QString why = notComputed(); !why.isEmpty())
            fail(state, why);
    }
    program.closeWithoutSaving();
    return rows;
}

void BM_CalculateNowEightAnchors(benchmark::State& state)
{
    Program program;
    const QString path = program.folder.makeJob(QStringLiteral("eight"));
    addSoil(path);
    addAnchors(path, 8);
    state.counters["rows"] = timeCalculateNow(state, program, path, 8 * 3);
}
BENCHMARK(BM_CalculateNowEightAnchors)->Unit(benchmark::kMillisecond);

void BM_UserLoadCalculateOneSeries(benchmark::State& state)
{
    Program program;
    const QString path = program.folder.makeJob(QStringLiteral("userload"));
    addSoil(path);
    addAnchors(path, 1);
    testing::execOnFile(path, QStringLiteral("UPDATE JobInfo SET anchortype = 'tension', depthshown = 75"));
    if (!openJob(state, program, path))
        return;
    program.main->MnuUserLoad_Click();
    Program::settle();
    userload::FrmUserLoad* form = userload::userLoadWindow();
    if (!form) {
        fail(state, QStringLiteral("the user-load window did not open"));
        return;
    }
    form->TxtUserLoad->setText(QStringLiteral("20"));
    form->TxtUserLoad_LostFocus();
    bool chosen = false;
    for (int i = 0; i < int(form->ChkFamily.size()); ++i)
        if (!form->ChkFamily[size_t(i)]->isHidden() && form->ChkFamily[size_t(i)]->text() == QLatin1String("WJ 4")) {
            form->ChkFamily_Click(i);
            chosen = true;
            break;
        }
    if (!chosen) {
        fail(state, QStringLiteral("WJ 4 was not offered"));
        return;
    }
    Program::settle();
    for (auto _ : state) {
        form->CmdRun_Click();
        Program::settle();
    }
    if (form->LstTrialCap->count() < 3 || !program.services.messages.texts().isEmpty())
        fail(state, QStringLiteral("no configuration carried the load"));
    state.counters["configurations"] = double(form->checkedCodes().size());
    state.counters["lines"] = form->LstTrialCap->count();
    form->close();
    Program::settle();
    program.closeWithoutSaving();
}
BENCHMARK(BM_UserLoadCalculateOneSeries)->Unit(benchmark::kMillisecond);

// A job whose job name, boring number and comment and whose first soil type hold a megabyte each. The
// soil type is "Sand" padded with "W" to a megabyte: the run knows a layer's soil by its first four
// letters, and refuses a layer whose type it does not know.
QString megabyteJob(Program& program)
{
    const QString path = program.folder.makeJob(QStringLiteral("megabyte"));
    const QString huge(1 << 20, QLatin1Char('W'));
    addSoil(path, QStringLiteral("Sand") + QString((1 << 20) - 4, QLatin1Char('W')));
    addAnchors(path, 1);
    testing::execOnFile(path, QStringLiteral("UPDATE JobInfo SET JobName = ?, BoringNo = ?, Comment = ?"),
                        {Value(huge), Value(huge), Value(huge)});
    return path;
}

// File > Open of the job at `path`, timed until its window shows it; closed again untimed.
void timeOpen(benchmark::State& state, Program& program, const QString& path)
{
    for (auto _ : state) {
        if (!openJob(state, program, path))
            return;
        state.PauseTiming();
        program.closeWithoutSaving();
        state.ResumeTiming();
    }
}

void BM_OpenMegabyteJob(benchmark::State& state)
{
    Program program;
    timeOpen(state, program, megabyteJob(program));
}
BENCHMARK(BM_OpenMegabyteJob)->Unit(benchmark::kMillisecond);

void BM_RunMegabyteJob(benchmark::State& state)
{
    Program program;
    timeCalculateNow(state, program, megabyteJob(program), 3);
}
BENCHMARK(BM_RunMegabyteJob)->Unit(benchmark::kMillisecond);

// A job of about `mebibytes` MiB: the template with 2000 soil layers and a blob of ballast.
QString sizedJob(Program& program, int mebibytes)
{
    const QString path = program.folder.makeJob(QStringLiteral("sized%1").arg(mebibytes));
    testing::execOnFile(path, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                             "2000) INSERT INTO SoilLayers (depth, soiltype, phi, gamma, c, NC) "
                                             "SELECT i * 0.5, 'Sand', '32', '115', '0', '9' FROM n"));
    testing::execOnFile(path, QStringLiteral("CREATE TABLE ballast (x)"));
    const qint64 room = (qint64(mebibytes) << 20) - QFileInfo(path).size();
    if (room > 0)
        testing::execOnFile(path, QStringLiteral("INSERT INTO ballast VALUES (zeroblob(?))"), {Value(std::int64_t(room))});
    return path;
}

// Types `text` into the job window's comment box and leaves it: the text is committed to the job file.
void editComment(jobwindow::frmdocument& job, const QString& text)
{
    job.txtcomments->setText(text);
    Q_EMIT job.txtcomments->lostFocus();
}

void BM_CommitOneEdit(benchmark::State& state)
{
    Program program;
    const QString path = sizedJob(program, int(state.range(0)));
    jobwindow::frmdocument* job = openJob(state, program, path);
    if (!job)
        return;
    int edits = 0;
    for (auto _ : state)
        editComment(*job, QStringLiteral("edit %1").arg(++edits));
    if (testing::fileField(path, QStringLiteral("JobInfo"), QStringLiteral("Comment")).toText() != job->txtcomments->text())
        fail(state, QStringLiteral("the edit did not reach the job file"));
    program.closeWithoutSaving();
}
BENCHMARK(BM_CommitOneEdit)->Arg(1)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_OpenSizedJob(benchmark::State& state)
{
    Program program;
    timeOpen(state, program, sizedJob(program, int(state.range(0))));
}
BENCHMARK(BM_OpenSizedJob)->Arg(3)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_SaveSizedJob(benchmark::State& state)
{
    Program program;
    const QString path = sizedJob(program, int(state.range(0)));
    jobwindow::frmdocument* job = openJob(state, program, path);
    if (!job)
        return;
    int edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editComment(*job, QStringLiteral("edit %1").arg(++edits));
        state.ResumeTiming();
        program.main->menuItem(QStringLiteral("mnuFileSave"))->trigger();
    }
    if (!program.services.messages.shown.empty())
        fail(state, QStringLiteral("Save said: ") + program.services.messages.shown.back().text);
    program.closeWithoutSaving();
}
BENCHMARK(BM_SaveSizedJob)->Arg(3)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (failedRuns > 0)
        std::fprintf(stderr, "bench_windows: %d benchmark run(s) measured nothing (see above)\n", failedRuns);
    return failedRuns > 0 ? 1 : 0;
}
