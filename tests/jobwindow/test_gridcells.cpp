// A grid cell holding a megabyte of text: the grid lays out only a beginning of it, and the cell looks
// as it does with the whole text laid out.

#include "jobwindowtesting.h"

#include <QImage>
#include <QStyledItemDelegate>

using namespace dorvik;
using namespace dorvik::testing;

TEST(GridCells, OnlyAFarLongerTextIsCut)
{
    const QString megabyte(1 << 20, QLatin1Char('W'));
    const struct {
        QString text;
        int width;
        qsizetype laidOut;
    } cases[] = {
        {QStringLiteral("Sand"), 80, 4},
        {megabyte, 80, 80 * 4 + 64},
        {megabyte, 400, 400 * 4 + 64},
        {QString(80 * 4 + 64, QLatin1Char('x')), 80, 80 * 4 + 64},
        {megabyte, 0, megabyte.size()}, // measured to its contents: all of it
    };
    for (const auto& c : cases) {
        const QString shown = jobwindow::cellTextLaidOut(c.text, c.width);
        EXPECT_EQ(shown.size(), c.laidOut) << c.width;
        EXPECT_TRUE(c.text.startsWith(shown));
    }
}

class GridCellsShown : public JobWindowTest {
protected:
    void prepareJob() override
    {
        const QString huge = QString(1 << 20, QLatin1Char('W')) + QStringLiteral(" end");
        execJob("INSERT INTO SoilLayers (depth, soiltype, phi, gamma) VALUES (0, ?, '30', '110'), (8, 'Sand', '32', '115')",
                {Value(huge)});
    }
};

TEST_F(GridCellsShown, AMegabyteSoilTypeLooksAsWithTheWholeTextLaidOut)
{
    jobwindow::DataGrid* grid = window->DbgSoil;
    grid->resize(600, 200);
    ASSERT_GT(grid->rowCount(), 1);
    ASSERT_GT(grid->cellText(0, 1).size(), 1 << 20);
    const QImage cut = grid->grab().toImage();
    grid->setItemDelegate(new QStyledItemDelegate(grid));
    const QImage whole = grid->grab().toImage();
    EXPECT_TRUE(cut == whole);
}
