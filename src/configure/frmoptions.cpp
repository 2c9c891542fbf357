/*
 * Runs the catalogue window: two grids with record navigators over two data controls that belong
 * to the window, apart from the job window's own pair. Construction only lays the controls out;
 * Form_Activate must follow to point the data controls at the job window's databases, open them
 * and fill the grids. From then on a navigator move selects the matching grid row, and adding a
 * lead row refreshes the control before its grid reloads. Closing makes the job window query its
 * own recordsets again, so edits made here reach it.
 */
#include "configure/frmoptions.h"

#include "configure/windowsupport.h"
#include "jobwindow/gridheadings.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/jobwindowfactory.h"
#include "platform/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace dorvik::configure {

// The recordset must be open already; CmdAddLead_Click checks that before calling.
void appendLeadConfiguration(data::DataControl& leadConfigurations)
{
    data::Recordset& rs = leadConfigurations.recordset();
    rs.addNew();
    rs.update();
}

frmOptions::frmOptions(jobwindow::frmdocument* job, QWidget* parent)
    : QWidget(parent, Qt::Tool), job_(job)
{
    setObjectName(QStringLiteral("frmOptions"));
    // The window deletes itself once closed, so a caller must not delete it then or keep a plain
    // pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Options"));
    // A twip is 1/1440 inch, so a width of 11880 twips is 8.25 inches.
    resize(twipsToPixels(11880), twipsToPixels(6555));

    std::vector<jobwindow::DataGrid::Column> leadColumns;
    for (const char* name : {"Selection", "menulevel", "platenumber", "platefromend", "platewidth", "PriceHelixWJ1",
                             "PriceHelixWJ4", "PriceHelixWJ5", "PriceHelixWJ6", "PriceHelixWJ7", "PriceHelixKV",
                             "PriceHelixPX", "PriceHelixWJ2", "PriceHelixWJ3", "PriceHelixZQ21", "PriceHelixZQ11",
                             "PriceHelixZQ13", "PriceHelixZQ12", "PriceHelixZQ31", "SelectionMetric"})
        leadColumns.push_back({QString::fromLatin1(name), QString::fromLatin1(name)});
    auto* leadCaption = new QLabel(QStringLiteral("Lead Anchor Configurations offered by Dorvik"), this);
    placement_.place(leadCaption, 120, 60, 11500, 300);
    leadGrid = new jobwindow::DataGrid(&LeadConfiguration, leadColumns, this);
    placement_.place(leadGrid, 120, 360, 11500, 2940);
    leadNavigator = new jobwindow::RecordNavigator(LeadConfiguration, QStringLiteral("LeadConfiguration"), this);
    placement_.place(leadNavigator, 120, 3330, 3600, 345);

    auto* familyCaption = new QLabel(QStringLiteral("Anchor Families"), this);
    placement_.place(familyCaption, 120, 3780, 5000, 300);
    familyGrid = new jobwindow::DataGrid(
        &AnchorFamily,
        {{QStringLiteral("Selection"), QStringLiteral("selection")},
         {QStringLiteral("PriceFoot"), QStringLiteral("PriceFoot")},
         {QStringLiteral("PriceUpset"), QStringLiteral("PriceUpset")}},
        this);
    placement_.place(familyGrid, 120, 4080, 5000, 1900);
    familyNavigator = new jobwindow::RecordNavigator(AnchorFamily, QStringLiteral("AnchorFamily"), this);
    placement_.place(familyNavigator, 120, 6010, 3600, 345);
    // The grid shows the record the navigator moved to.
    for (auto [navigator, grid] : {std::pair{leadNavigator, leadGrid}, std::pair{familyNavigator, familyGrid}})
        navigator->moved = [grid] {
            // Runs after a navigator move. A closed control or one without a current record, as
            // with an empty table, leaves the grid's selection as it was.
            data::DataControl* c = grid->control();
            if (!c || !c->isOpen() || !c->recordset().hasCurrent())
                return;
            const int row = grid->recordsetModel()->rowOfRecord(c->recordset().bookmark());
            // A negative row means the record has no row in the grid. The column is kept on a
            // move; with no current cell it may be -1, and max(0, -1) gives column 0.
            if (row >= 0)
                grid->setCurrentCell(row, std::max(0, grid->currentColumn()));
        };

    CmdAddLead = new QPushButton(QStringLiteral("Add new Lead Anchor"), this);
    placement_.place(CmdAddLead, 5400, 4080, 2600, 450);
    // The lambda tests job_ each time it is asked, because the QPointer turns null when the job
    // window is destroyed; an empty scope then stands in.
    data::connectGuarded(CmdAddLead, &QPushButton::clicked, this,
                         data::partsGuarded([this] { return job_ ? job_->guardScope() : data::GuardScope{}; }),
                         [this] { CmdAddLead_Click(); });
    auto* note = new QLabel(QStringLiteral("Price is a relative weighting term.  Not to be taken literally."), this);
    note->setWordWrap(true);
    placement_.place(note, 5400, 4650, 6000, 500);
    for (jobwindow::DataGrid* grid : {leadGrid, familyGrid}) {
        grid->reportError = [](const QString& message) {
            if (platform::MessageService* messages = platform::services().messages)
                messages->show(message);
        };
    }
}

frmOptions::~frmOptions()
{
    // The grids read this window's data controls, members gone before QWidget's destructor hides (and
    // so measures) the children of a window deleted while shown: the grids go first.
    delete leadGrid;
    delete familyGrid;
}

void frmOptions::Form_Activate()
{
    if (!job_)
        return;
    takeBackground(this, job_);
    // Database names come from the job window's controls, so both windows read the same tables.
    // The names are set before the refreshes, and the grids reload only after both.
    job_->guarded([this] {
        LeadConfiguration.setDatabaseName(job_->LeadConfiguration.databaseName());
        LeadConfiguration.refresh();
        AnchorFamily.setDatabaseName(job_->AnchorFamily.databaseName());
        AnchorFamily.refresh();
    });
    leadGrid->reload();
    familyGrid->reload();
    // Each catalogue text reads whole; the grids scroll where their columns need more than their width.
    for (jobwindow::DataGrid* grid : {leadGrid, familyGrid})
        jobwindow::fitColumnsToTexts(*grid);
}

void frmOptions::CmdAddLead_Click()
{
    // Does nothing when the job window is gone or the table is not open.
    if (!job_ || !LeadConfiguration.isOpen())
        return;
    job_->guarded([this] {
        appendLeadConfiguration(LeadConfiguration);
        LeadConfiguration.refresh();
    });
    leadGrid->reload();
}

bool frmOptions::event(QEvent* e)
{
    const bool result = QWidget::event(e);
    // A modal message box also deactivates the window, so the window stays open while one is
    // active. The visibility test skips a deactivation that arrives when the window is already
    // hidden.
    if (e->type() == QEvent::WindowDeactivate && isVisible() && !QApplication::activeModalWidget())
        close();
    return result;
}

void frmOptions::closeEvent(QCloseEvent* e)
{
    // The job window works on its own copy of the catalogue: it reads the edited tables again.
    if (job_) {
        jobwindow::frmdocument* job = job_;
        job->guarded([job] {
            // Only recordsets the job window has open are queried again; a closed one is left
            // closed.
            if (job->AnchorFamily.isOpen())
                job->AnchorFamily.recordset().requery();
            if (job->LeadConfiguration.isOpen())
                job->LeadConfiguration.recordset().requery();
        });
    }
    QWidget::closeEvent(e);
}

frmOptions* showCatalogueOptions()
{
    jobwindow::frmdocument* job = mainwindow::activeDocument();
    if (!job)
        return nullptr;
    auto* window = new frmOptions(job, mainwindow::frmMain::instance());
    // Filled before it is shown, so the grids have their rows and column widths when the window
    // first appears.
    window->Form_Activate();
    showInFront(window);
    return window;
}

} // namespace dorvik::configure
