// What the user-load window shows after Calculate over the shipped catalogue, pinned by digests taken
// before the window was made faster: one of the figures (the grid's cells and the report2 rows under
// them), one of the texts around them (title, list lines, grid caption and column headings, which
// columns show, the configuration boxes and buttons). And the grid's columns are as wide as their
// widest text, as the header's own sizing makes them.

#include "jobwindowtesting.h"
#include "pin.h"
#include "readable.h"
#include "userload/frmuserload.h"
#include "userload/series.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using dorvik::Value;
using namespace dorvik::userload;

namespace {

struct Host : UserLoadHost {
    dorvik::jobwindow::frmdocument* window = nullptr;
    dorvik::jobwindow::frmdocument* activeJobWindow() override { return window; }
    bool shotgunInUse() override { return false; }
    bool mainWindowVisible() override { return true; }
    void clearUserLoadMark() override {}
    bool closesOnActivationOf(QWidget*) override { return true; }
};

struct WindowPinCase {
    const char* name;
    const char* anchortype;
    const char* units;
    double angle;
    const char* load;
    const char* factor;
    const char* series;
    // SHA-256 of the grid's cells and report2, as written before; retaken for TensionKips when a point
    // on a layer's top came to read the layer below it, as the result table reads it (the figures of
    // this job are worked by hand in test_searchpin.cpp, PinnedJobByHand). CompressionMetric, in
    // metres, whose layer tops and tips fall between tenths of a foot, is unchanged.
    const char* figures;
    // SHA-256 of the texts and states around them, as written before; retaken when the captions and
    // result lines set the helix count apart from the label, and when the result lines took one blank
    // fewer to keep their width, which changed nothing else.
    const char* texts;
};

// Three layers shown to 75 ft and anchor 1 with its head 2 ft down, as the search benchmark's job.
class UserLoadWindowPin : public dorvik::testing::JobWindowTest, public ::testing::WithParamInterface<WindowPinCase> {
protected:
    Host host;
    FrmUserLoad* form = nullptr;

    void prepareJob() override
    {
        const WindowPinCase& c = GetParam();
        execJob("INSERT INTO SoilLayers (depth, soiltype, phi, gamma, c, NC) VALUES (0, 'Sand', '32', '115', '0', '9'), "
                "(12, 'Clay', '0', '120', '1500', '9'), (30, 'Sand', '36', '125', '0', '9')");
        execJob("UPDATE Anchors SET datumdepth = 2, installangle = ?, extensionlength = 20, anchorfamily = 2, "
                "leadconfiguration = 2, leadconfigurex = 0 WHERE anchornumber = 1",
                {Value(c.angle)});
        execJob("UPDATE JobInfo SET depthshown = 75, watertable = '20', anchortype = ?, units = ?",
                {Value(c.anchortype), Value(c.units)});
    }
    void SetUp() override
    {
        JobWindowTest::SetUp();
        window->job.mainWindow.userLoadInUse = true;
        host.window = window.get();
        form = new FrmUserLoad(host);
        form->show();
    }
    void TearDown() override { delete form; }
};

using dorvik::testing::pinDigest;

} // namespace

TEST_P(UserLoadWindowPin, CalculateShowsTheSameFiguresAndTexts)
{
    const WindowPinCase& c = GetParam();
    form->TxtUserLoad->setText(QString::fromLatin1(c.load));
    form->TxtSafetyFactor->setText(QString::fromLatin1(c.factor));
    form->TxtUserLoad_LostFocus();
    int option = -1;
    for (int i = 0; i < int(form->ChkFamily.size()); ++i)
        if (!form->ChkFamily[size_t(i)]->isHidden() && form->ChkFamily[size_t(i)]->text() == QLatin1String(c.series))
            option = i;
    ASSERT_GE(option, 0) << c.series;
    form->ChkFamily_Click(option);
    // Every third configuration left out, two print boxes checked.
    for (int k = 1; k < int(form->ChkConfig.size()); k += 3)
        form->ChkConfig[size_t(k)]->setChecked(false);
    form->ChkPrint[0]->setChecked(true);
    form->ChkPrint[2]->setChecked(true);
    form->CmdRun_Click();
    QApplication::processEvents();

    dorvik::jobwindow::DataGrid* grid = form->DBGrid1;
    QStringList figures;
    int shownColumns = 0;
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            figures << grid->cellText(row, column);
    const auto conn = window->job.anchorFamily().sharedConnection();
    for (const std::vector<Value>& row : conn->query(QStringLiteral("SELECT * FROM report2 ORDER BY rowid")))
        for (const Value& v : row)
            figures << QString::number(int(v.kind())) + QLatin1Char(':') + (v.isNull() ? QString() : v.toText());

    QStringList texts;
    texts << form->windowTitle() << form->DBGrid1Caption->text() << QString::number(form->DBGrid1Caption->isVisible())
          << QString::number(grid->isVisible()) << form->LblUnits->text() << form->LblMetric->text()
          << form->LblFamily->text() << form->LblSelectFamily->text() << form->TxtPrintTo->text()
          << QString::number(form->CmdPreview->isEnabled()) << QString::number(form->CmdPrint->isEnabled())
          << QString::number(form->cmdrunning->isVisible());
    for (int i = 0; i < form->LstTrialCap->count(); ++i)
        texts << form->LstTrialCap->item(i)->text();
    for (int column = 0; column < grid->columnCount(); ++column) {
        texts << grid->columnCaption(column) << QString::number(grid->isColumnHidden(column));
        shownColumns += grid->isColumnHidden(column) ? 0 : 1;
    }
    for (size_t k = 0; k < form->ChkConfig.size(); ++k)
        texts << form->ChkConfig[k]->text() << QString::number(form->ChkConfig[k]->isVisible())
              << QString::number(form->ChkConfig[k]->isChecked())
              << form->ChkConfig[k]->palette().color(QPalette::WindowText).name()
              << QString::number(form->ChkPrint[k]->isChecked()) << QString::number(form->ChkPrint[k]->isEnabled());

    EXPECT_GT(grid->rowCount(), 20);
    EXPECT_GT(shownColumns, 4);
    EXPECT_GT(form->LstTrialCap->count(), 3);
    EXPECT_EQ(pinDigest(figures), QString::fromLatin1(c.figures));
    EXPECT_EQ(pinDigest(texts), QString::fromLatin1(c.texts));

    // Each column shown is as wide as the header's sizing to its contents makes it.
    QHeaderView* header = grid->horizontalHeader();
    for (int column = 0; column < grid->columnCount(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        const int shown = header->sectionSize(column);
        grid->resizeColumnToContents(column);
        EXPECT_EQ(shown, header->sectionSize(column)) << "column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, UserLoadWindowPin,
    ::testing::Values(WindowPinCase{"TensionKips", "tension", "English", 75, "20", "2", "WJ 4",
                                    "908164d4843705d1d533813189177d858a9b25a986d6ecc0351d62faaa577e1c",
                                    "595b7394e99d7c4bfb9c76c65226c229d7eebd1744a89f6111e31303a0bfda5f"},
                      WindowPinCase{"CompressionMetric", "compression", "Metric", 90, "150", "2.5", "ZQ 2.1",
                                    "2318ba8309c68995a487ad32088f5479cd7aee3c55ea138ddc6424843e33f923",
                                    "31b02d932e6454c6170160c2550eaddb1c1abe91de8cb2e81a96f291d9f7b2a1"}),
    dorvik::testing::namedBy([](const WindowPinCase& c) { return std::string(c.name); }));
