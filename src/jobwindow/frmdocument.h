#pragma once
// The job window: the child window of the main window that shows one open job. It owns the job
// document (the job's context with its eleven data controls, the public variables, the job picture as
// data and the curve lists; see document/jobdocument.h) and shows it in bound text boxes, grids and
// one painter. Its members of the document's names are references into the document, so the rest of
// the program uses them by name on the active job window as before.
//
// All positions are twips (15 per screen pixel): the picture model, the controls' places (place /
// twips) and the window size (Width / Height).

#include "core/value.h"
#include "data/eventguard.h"
#include "document/jobdocument.h"
#include "engine/jobcontext.h"
#include "jobwindow/pictureview.h"
#include "jobwindow/boundcontrols.h"
#include "jobwindow/mainwindowlink.h"
#include "platform/qt/twipsplacement.h"

#include <QHash>
#include <QRectF>
#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace dorvik::jobwindow {

class frmdocument : public QWidget {
    Q_OBJECT
    // Declared first: the references below point into it.
    document::JobDocument document_;

public:
    explicit frmdocument(MainWindowLink* mainWindow = nullptr, QWidget* parent = nullptr);
    ~frmdocument() override;

    // --- identity and the main window ----------------------------------------------------------------
    // The job's identity for closing, saving and deleting: "Dorvik-01" until a job file is bound, then
    // the job file's full path.
    QString& Tag = document_.Tag;
    MainWindowLink& mainWindow() const { return *link_; }
    void setMainWindowLink(MainWindowLink* link) { link_ = link ? link : &MainWindowLink::none(); }

    // --- the job document -----------------------------------------------------------------------------
    document::JobDocument& document() { return document_; }
    const document::JobDocument& document() const { return document_; }

    // --- the job: context and data controls ----------------------------------------------------------
    engine::JobContext& job = document_.job;
    data::DataControl& JobInfo = job.controls.JobInfo;
    data::DataControl& Anchors = job.controls.Anchors;
    data::DataControl& Soillayers = job.controls.Soillayers;
    data::DataControl& Plates = job.controls.Plates;
    data::DataControl& Profiles = job.controls.Profiles;
    data::DataControl& Faults = job.controls.Faults;
    data::DataControl& User = job.controls.User;
    data::DataControl& Settings = job.controls.Settings;
    data::DataControl& AnchorFamily = job.controls.AnchorFamily;
    data::DataControl& LeadConfiguration = job.controls.LeadConfiguration;
    data::DataControl& Report3 = job.controls.Report3;

    // Binds the document's eleven controls (JobDocument::bind) and shows the bound data in the boxes
    // and grids. data::DataError when a control cannot be refreshed; the controls bound so far stay bound.
    void bindJob(const QString& jobFile, const QString& settingsDatabase);
    // Shows the current records again in the bound boxes and all rows in the grids (after a control
    // was refreshed or moved from outside).
    void refreshBoundControls();
    void refreshBoundBoxes();
    // The boxes, the status text and the grids follow the data controls by themselves: whenever the
    // current Anchors or JobInfo record moves or their rows change, they are brought up to date on the
    // next turn of the event loop. This does it at once (for a caller that cannot wait for the loop).
    // A box the user has typed into keeps the text until it is committed to the record it was typed for.
    void syncBoundControls();

    // --- errors from the event loop -------------------------------------------------------------------
    // Every handler this window runs from an event goes through here (data/eventguard.h): its writes to
    // the job file are one transaction, and an error is shown once, undone and the job read again.
    bool guarded(const std::function<void()>& handler);
    data::GuardScope guardScope();
    // Reads the job file's tables again, each keeping its current record where it still exists, and
    // shows them in the boxes and grids.
    void rereadShown();

    // --- public variables, in declaration order (the document's, but for the mouse position) ---------
    bool& SHOWGRIDLINES = document_.SHOWGRIDLINES;
    float& factor = document_.factor; // twips per job length unit
    bool& PLOTTINGGRAPH = document_.PLOTTINGGRAPH;
    float& Graphictop = document_.Graphictop;
    float& Graphiczero = document_.Graphiczero;
    float& Graphicright = document_.Graphicright;
    float& Graphicleft = document_.Graphicleft;
    float& maxac = document_.maxac;
    float& reportuserload = document_.reportuserload;
    Value& reportuserconfig1 = document_.reportuserconfig1;
    Value& reportuserconfig2 = document_.reportuserconfig2;
    Value& reportuserconfig3 = document_.reportuserconfig3;
    Value& reportuserconfig4 = document_.reportuserconfig4;
    Value& reportuserconfig5 = document_.reportuserconfig5;
    float& mysafetyfactor = document_.mysafetyfactor;
    bool& dosoilwarning = document_.dosoilwarning;
    bool& istieback = document_.istieback;
    // The soil layer the soil-layer editor opens: its 0-based position in the layers' order, and its
    // top depth rounded down to a tenth (kept for the record; the position decides).
    double soillayerposition = 0;
    float soillayerdepth = 0;
    // The pointer's last position over the picture (twips): a state of this view, not of the job.
    float mousex = 0;
    float mousey = 0;

    // Hidden lists: the engine caches (in the job context) and the curve lists of the run.
    QStringList& LstLeadAR = job.LstLeadAR;
    QStringList& LstSoilAr = job.LstSoilAr;
    QStringList& LstGraphCap = document_.LstGraphCap;
    QStringList& LstGraphTrunk = document_.LstGraphTrunk;
    QStringList& LstGraphTorq = document_.LstGraphTorq;

    // --- the picture ----------------------------------------------------------------------------------
    graphic::PictureModel& picture = document_.picture;
    graphic::PictureView* surface = nullptr; // covers the client area, under every control

    // --- controls -------------------------------------------------------------------------------------
    BoundTextBox* TxtJobname = nullptr;     // JobInfo JobName
    BoundTextBox* txtboringno = nullptr;    // JobInfo BoringNo
    BoundTextBox* txtcomments = nullptr;    // JobInfo Comment
    BoundTextBox* TxtWatertable = nullptr;  // JobInfo WaterTable
    BoundTextBox* TxtOC = nullptr;          // JobInfo OverburdenCorrection
    BoundTextBox* TxtDatumdepth = nullptr;  // Anchors DatumDepth
    BoundTextBox* TxtDatumX = nullptr;      // Anchors DatumX
    BoundTextBox* Txtia = nullptr;          // Anchors InstallAngle
    BoundTextBox* TXTEL = nullptr;          // Anchors ExtensionLength
    QComboBox* LstAnchorFamily = nullptr;   // hidden, bound to Anchors AnchorFamily; nothing uses it

    DataGrid* DbgSoil = nullptr;            // SoilLayers
    DataGrid* DbgProfiles = nullptr;        // Profiles
    DataGrid* DBGfaults = nullptr;          // Faults
    DataGrid* DbgPlates = nullptr;          // Plates, the result grid
    DataGrid* DbgSoilold = nullptr;         // an older soil grid, never shown
    QListWidget* LstSoils = nullptr;        // soil-type picker of the soil grid

    std::array<QPushButton*, 20> CmdTA{};   // anchor heads
    std::array<QPushButton*, 20> CmdBa{};   // anchor tips
    QPushButton* CmdFirstanchor = nullptr;
    QPushButton* CmdAnchorMovePrevious = nullptr;
    QPushButton* CmdAnchorMoveNext = nullptr;
    QPushButton* LstDeleteAnchor = nullptr;
    QPushButton* ImbAnchorBox = nullptr;    // "Add Anchor"
    QPushButton* lblrun = nullptr;          // "CALCULATE NOW"
    QPushButton* Cmdwait = nullptr;         // "Calculating  Please wait "

    // Places of the controls in twips. place() moves the widget; twips() returns what was placed.
    void place(QWidget* control, double left, double top, double width, double height);
    QRectF twips(const QWidget* control) const;
    void setLeft(QWidget* control, double left);
    void setTop(QWidget* control, double top);
    void setControlWidth(QWidget* control, double width);

    // Window size in twips.
    double Width() const { return widthTwips_; }
    double Height() const { return heightTwips_; }
    void setWidth(double twips);
    void setHeight(double twips);
    // The window that has the size: the main window's child-window frame around this one, or this
    // window when it stands alone.
    QWidget* sizedWindow();

    // The background colour as the number the user's preferences store (backcolor.h); the palette
    // follows it. Tool windows take it and compare their own colour against it.
    long long BackColor() const { return backColor_; }
    void setBackColor(long long colour);

    // The caption (the window title).
    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // --- public procedures ------------------------------------------------------------------------------
    // Anchor selection (filled in with the anchor buttons).
    virtual void CmdTA_GotFocus(int Index);
    // Double-click on the picture: adds a ground-profile or failure-surface point at (mousex, mousey).
    void Form_DblClick();
    QString getfamilyword(const Value& reqfamily);
    QString getconfigword(const Value& reqleadconfiguration, const Value& reqleadconfigurex);
    // The drawing procedures of the job picture (src/graphic).
    virtual void drawanchors(bool anchorupdate);
    virtual void DrawGridlines();
    virtual void drawdepthlines();
    virtual void drawFaults();
    virtual void drawprofile();
    virtual void drawsoils();
    virtual void drawwatertable();
    // Results-stale mark: True = stale (red result text, "CALCULATE NOW" shown where a run can work).
    void pleaserun(bool ACTION);
    void setcaption();
    // Commit handlers of the bound value boxes; the run driver calls them by name before a run.
    void txtdatumdepth_lostfocus();
    void TxtDatumX_lostfocus();
    void TXTEL_LostFocus();
    void Txtia_lostfocus();
    void txtoc_lostfocus();
    void txtwatertable_lostfocus();

    // --- events -----------------------------------------------------------------------------------------
    void Form_Initialize();
    void Form_Load();
    void Form_MouseMove(float X, float Y);
    void Form_Resize();
    void calculatenow();
    void lblrun_MouseDown(Qt::MouseButton button, float X, float Y);
    void lblrun_MouseMove(Qt::MouseButtons buttons, float X, float Y);
    void TxtJobname_Change();

    // Soil grid and its soil-type list.
    void DbgSoil_ButtonClick();
    void DbgSoil_RowColChange(int lastRow, int lastCol);
    void DbgSoil_AfterColUpdate(int ColIndex);
    void LstSoils_Click(int ListIndex);
    void LstSoils_LostFocus();
    // Point grids: normalise the typed coordinate and keep the xsort key.
    void DbgProfiles_AfterColUpdate(int ColIndex);
    void DBGfaults_AfterColUpdate(int ColIndex);
    // Dragging a grid with the right or middle button (press, move, release; positions within the grid).
    void gridMouseDown(DataGrid* grid, Qt::MouseButton button, float X, float Y);
    void gridMouseMove(DataGrid* grid, float X, float Y);
    void gridMouseUp(DataGrid* grid);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void resizeWindow(const QSize& pixels);
    void declarePicture();
    BoundTextBox* makeBox(data::DataControl& control, const QString& field);
    void watchBoundControls();
    void scheduleSync();
    // The current anchor's description in the status label and the main window's status bar.
    void showAnchorStatus();
    enum class AnchorNumber { Plain, Angle, Length };
    void commitAnchorNumber(BoundTextBox* box, const QString& what, AnchorNumber rule);
    // The JobInfo row holding the box's field, or null when the window has none.
    data::Recordset* jobInfoRowFor(BoundTextBox* box);
    void commitJobText(BoundTextBox* box, bool waterTable);
    void commitPlainText(BoundTextBox* box);
    bool validateSoilCell(int column, const QString& text);
    void applyPointEdit(DataGrid* grid, int column);
    void showMessage(const QString& text);

    MainWindowLink* link_;
    platform::TwipsPlacement placement_;
    double widthTwips_ = 0;
    double heightTwips_ = 0;
    float lblrunPressX_ = 0, lblrunPressY_ = 0;
    struct GridDrag {
        bool dragging = false;
        float x = 0, y = 0;
    };
    QHash<const DataGrid*, GridDrag> drags_;
    bool inSoilChecks_ = false;
    // Declared after the document: they let go of its controls before the controls go.
    std::vector<std::unique_ptr<data::RecordsetWatch>> watches_;
    bool syncPending_ = false;
    long long backColor_ = 0;
};

} // namespace dorvik::jobwindow
