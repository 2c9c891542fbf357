#pragma once
// Fixtures of the report tests: a job document bound to a fixture job, the rows of report1 as readable
// texts, and the text and paper of a PDF page by page (pdftotext and pdfinfo from poppler-utils).

#include "document/jobdocument.h"
#include "platform/testdoubles.h"
#include "reports/summarytable.h"
#include "support/application.h"
#include "support/fixturejob.h"
#include "support/fixtures.h"
#include "support/readable.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace dorvik::reports::testing {

// Fonts are measured while a report is painted; the report windows of the same test program need the
// widget application, so that is the one made.
inline void ensureGuiApplication()
{
    dorvik::testing::ensureApplication();
}

// The members the fixture job binds, constructed before it.
struct ReportJobParts {
    ReportJobParts() { ensureGuiApplication(); }
    platform::ScopedTestServices services;
    dorvik::testing::TempProgramFolder folder;
    document::JobDocument doc;
};

// A job document on a fresh fixture job (English, "tension", anchor slot 1 current).
struct ReportJob : ReportJobParts, dorvik::testing::FixtureJob {
    explicit ReportJob(const QString& name = QStringLiteral("report")) : FixtureJob(folder, doc.job, name) {}
    engine::JobContext& job() { return doc.job; }
};

// A row as "position=text" pairs of its non-Null cells, for readable comparisons.
inline QString shown(const Report1Row& row)
{
    QStringList cells;
    for (int c = 0; c < kReport1Columns; ++c)
        if (!row[c].isNull())
            cells << QStringLiteral("%1=[%2]").arg(c).arg(row[c].toText());
    return cells.join(QLatin1Char(' '));
}

inline std::vector<QString> shown(const std::vector<Report1Row>& rows)
{
    std::vector<QString> out;
    for (const Report1Row& r : rows)
        out.push_back(shown(r));
    return out;
}

// An expected row from its non-Null cells.
inline QString cells(std::initializer_list<std::pair<int, QString>> list)
{
    Report1Row r;
    for (const auto& [column, text] : list)
        r[column] = Value(text);
    return shown(r);
}

// The text of every page of a PDF, as pdftotext lays it out.
inline QStringList pdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << pdf.toStdString() << " (is poppler-utils installed?)";
        return {};
    }
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The paper of every page of a PDF, in whole points: "595x842" for A4, "612x792" for Letter.
inline QStringList pdfPageSizes(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("100000"), pdf});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo could not read " << pdf.toStdString() << " (is poppler-utils installed?)";
        return {};
    }
    QStringList sizes;
    static const QRegularExpression pageSize(QStringLiteral("^Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"),
                                             QRegularExpression::MultilineOption);
    for (auto m = pageSize.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
        const QRegularExpressionMatch page = m.next();
        sizes << QStringLiteral("%1x%2")
                     .arg(qRound(page.captured(1).toDouble()))
                     .arg(qRound(page.captured(2).toDouble()));
    }
    return sizes;
}

} // namespace dorvik::reports::testing
