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
class QKeyEvent;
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

signals:
    // Sent once, when the window closes, or first thing when it is deleted without closing, while it is
    // still whole: a dialog or tool window that works on this job closes then (QObject::destroyed comes
    // when the window is half gone, and a closed window may wait a while for its deletion).
    void closingDown();

public:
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
    QPushButton* ImbAnchorBox = nullptr;    // "Add Anchor"
    QPushButton* lblrun = nullptr;          // "CALCULATE NOW"
    QPushButton* Cmdwait = nullptr;         // "Calculating  Please wait "
    QPushButton* CmdColortest = nullptr;    // "COLORTEST"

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
    // Selects anchor Index (0-based slot): the soil-nail wall dialog calls it with 1 when it closes.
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
    // The torque-rating marker of the current anchor alone (graphic::placeCurrentTorqueMarker).
    void placeTorqueMarker();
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
    // Draws a line in each of 25 colours across the picture, to check how the screen shows them.
    void CmdColortest_Click();

    // Soil grid and its soil-type list.
    void DbgSoil_ButtonClick();
    void DbgSoil_RowColChange(int lastRow, int lastCol);
    void DbgSoil_AfterColUpdate(int ColIndex);
    void LstSoils_Click(int ListIndex);
    void LstSoils_LostFocus();
    // The open type list belongs to the grid's editing: Enter takes the type highlighted (keywalk.cpp),
    // Esc closes the list on its cell, Tab and Shift+Tab close it and move along the row; the keyboard
    // stays in the grid throughout.
    void closeSoilList();
    // Puts the type list on the type cell of the grid's current row.
    void placeSoilList();
    bool soilListKey(const QKeyEvent& key);
    // Point grids: normalise the typed coordinate and keep the xsort key.
    void DbgProfiles_AfterColUpdate(int ColIndex);
    void DBGfaults_AfterColUpdate(int ColIndex);
    // Dragging a grid with the right or middle button (press, move, release; positions within the grid).
    void gridMouseDown(DataGrid* grid, Qt::MouseButton button, float X, float Y);
    void gridMouseMove(DataGrid* grid, float X, float Y);
    void gridMouseUp(DataGrid* grid);
    // The Delete key on a point grid's row (not while a cell is edited) deletes that point.
    void pointGridDeleteRow(DataGrid* grid);

    // --- anchor buttons: selecting, stepping, dragging and deleting (anchorediting.cpp) ----------------
    void CmdFirstanchor_GotFocus();
    void CmdAnchorMovePrevious_Click();
    void CmdAnchorMoveNext_Click();
    // Press, move and release on head button CmdTA(Index) or tip button CmdBa(Index); X and Y are the
    // pointer's place within the button (twips).
    void CmdTA_MouseDown(int Index, Qt::MouseButton button, Qt::MouseButtons buttons, float X, float Y);
    void CmdTA_MouseMove(int Index, float X, float Y);
    void CmdTA_MouseUp(int Index);
    void CmdBa_MouseDown(int Index, Qt::MouseButton button, Qt::MouseButtons buttons, float X, float Y);
    void CmdBa_MouseMove(int Index, float X, float Y);
    void CmdBa_MouseUp(int Index);
    // A key on a head or tip button: Delete (key code 46) deletes that anchor.
    void CmdTA_KeyDown(int Index, int KeyCode);
    // The delete list ("Delete", "Cancel") opened by a right-button press on an anchor button.
    QListWidget* LstDeleteAnchor = nullptr;
    void LstDeleteAnchor_Click(const QString& item);
    void LstDeleteAnchor_LostFocus();

    // --- handles and point markers on the picture (pictureediting.cpp) --------------------------------
    // The soil-layer editor reads these when it opens: the 0-based record position of the layer to edit
    // and that layer's depth (rounded down to a tenth).
    double soillayerposition = 0;
    float soillayerdepth = 0;
    // The pointer's last place over the depth strip LblDepthCover, relative to it (twips).
    float covermousex = 0;
    float covermousey = 0;
    // The picture's own mouse events (twips of the window): they go to the handle, marker or soil
    // picture under the pointer, which keeps the mouse from the press to the release.
    void pictureMouseDown(QPointF twips, Qt::MouseButton button);
    void pictureMouseMove(QPointF twips);
    void pictureMouseUp(QPointF twips);
    void pictureDblClick(QPointF twips);
    // Point markers (kind Profiles or Faults): press, move, release drag the point; a double-click
    // deletes it. Index is the marker's; X and Y within the marker.
    void Lblprofile_MouseDown(int Index, float X, float Y);
    void Lblprofile_MouseMove(int Index, float X, float Y);
    void Lblprofile_MouseUp(int Index);
    void Lblprofile_DblClick(int Index);
    void LblFaults_MouseDown(int Index, float X, float Y);
    void LblFaults_MouseMove(int Index, float X, float Y);
    void LblFaults_MouseUp(int Index);
    void LblFaults_DblClick(int Index);
    // The water-table handle: drag the depth; a double-click sets "None".
    void ImgWaterTable_MouseDown(float Y);
    void ImgWaterTable_MouseMove(float Y);
    void ImgWaterTable_MouseUp();
    void ImgWaterTable_DblClick();
    // Soil pictures: dragging one moves the top of its layer.
    void Soilbmp_MouseDown(int Index, float Y);
    void Soilbmp_MouseMove(int Index, float X, float Y);
    void Soilbmp_MouseUp(int Index);
    // The width handle and the depth-shown handle.
    void LblGraphicRight_MouseDown(float X);
    void LblGraphicRight_MouseMove(float X);
    void LblGraphicRight_MouseUp();
    void LblGraphicZero_MouseDown(float Y);
    void LblGraphicZero_MouseMove(float Y);
    void LblGraphicZero_MouseUp();
    // A layer label's click and the depth strip's double-click open the soil-layer editor.
    void Label12_Click(int Index);
    void LblDepthCover_MouseMove(float X, float Y);
    void LblDepthCover_DblClick();

    // --- the Enter key (keywalk.cpp) ---------------------------------------------------------------------
    // Enter (13) in an input box moves to the next box in the Enter order, committing the one it leaves,
    // and from any other control of the window but a grid to the job name; the code is set to 0 once
    // handled. A grid keeps its own Enter (DataGrid::enterKey).
    void Form_KeyPress(int& KeyAscii);

    // --- the soil grid's new-layer line ------------------------------------------------------------------
    // A layer is added only with its soil type: what is typed on the new line before it waits there.
    // When the user leaves the grid, or the job is closed, saved or run, with such a line unfinished,
    // the cell being typed is stored and the user is told, once for what the line holds, that the
    // layer was not added.
    void tellUnfinishedSoilLayer();
    // The text of that message for what the line holds now (empty when nothing waits on it).
    QString unfinishedSoilLayerMessage() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void resizeWindow(int widthPixels, int heightPixels); // -1: kept
    void declarePicture();
    BoundTextBox* makeBox(data::DataControl& control, const QString& field);
    void watchBoundControls();
    void scheduleSync();
    // The current anchor's description in the status label and the main window's status bar.
    void showAnchorStatus();
    enum class AnchorNumber { Plain, Angle, Length };
    void commitAnchorNumber(BoundTextBox* box, const QString& what, AnchorNumber rule);
    // The refusal of a typed anchor number the run would refuse (empty when it is taken).
    QString anchorNumberRefusal(const QString& typed, const QString& what, AnchorNumber rule);
    // The JobInfo row holding the box's field, or null when the window has none.
    data::Recordset* jobInfoRowFor(BoundTextBox* box);
    void commitJobText(BoundTextBox* box, bool waterTable);
    void commitPlainText(BoundTextBox* box);
    bool validateSoilCell(int column, const QString& text);
    bool isSoilTypeTaken(const QString& text);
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
    bool closingAnnounced_ = false;
    void announceClosing();
    // What the new-layer line held when the user was last told of it (unfinishedSoilLayerMessage).
    QString toldUnfinished_;
    bool tellingUnfinished_ = false;
    void watchSoilGridLeaving();
    // Declared after the document: they let go of its controls before the controls go.
    std::vector<std::unique_ptr<data::RecordsetWatch>> watches_;
    bool syncPending_ = false;
    long long backColor_ = 0;

    // Anchor buttons (anchorediting.cpp).
    struct AnchorDrag {
        bool dragging = false;
        float x = 0, y = 0;       // the pointer within the button at the press
        QRectF headAtPress, tipAtPress;
        bool pointerMoved = false;
    };
    AnchorDrag anchorDrag_;
    int deleteListAnchor_ = -1;   // the anchor whose button opened the delete list
    void installAnchorButtons();
    // The anchor buttons' and the delete list's events; true when the event was handled.
    bool anchorEvent(QObject* watched, QEvent* event);
    void selectAnchor(int Index);
    void openDeleteList(int Index, QWidget* button);
    void stepAnchor(int step);
    // The release that ends a drag of pair Index: true when the pointer moved the dragged button (its
    // place now against `atPress`) and the anchor's row is current, ready to be written.
    bool endAnchorDrag(int Index, const QRectF& now, const QRectF& atPress);
    bool moveToAnchorRow(int Index);
    void deleteAnchor(int Index);
    void setReadout(double left, double top);
    void hideDragLabels();

    // Handles and markers (pictureediting.cpp).
    enum class PictureItem { None, ProfileMarker, FaultMarker, WaterTable, SoilPicture, WidthHandle, DepthHandle,
                             LayerLabel, DepthCover };
    struct PictureGrab {
        PictureItem item = PictureItem::None;
        int index = 0;
        float x = 0, y = 0;       // the pointer within the item at the press
        QPointF itemAtPress;      // the item's corner at the press
        bool pointerMoved = false;
    };
    PictureGrab pictureGrab_;
    PictureGrab pictureItemAt(QPointF twips) const;
    QPointF pictureItemCorner(PictureItem item, int index) const;
    // A press that starts dragging an item: it keeps the mouse, the readout is shown (and cleared).
    void pressItem(PictureItem item, int index, float X, float Y, bool clearReadout = true);
    // The release that ends it: the readout hidden, the mouse let go; whether the item was moved.
    bool releaseItem(PictureItem item, int index);
    void markerMouseDown(PictureItem kind, int Index, float X, float Y);
    void markerMouseMove(PictureItem kind, int Index, float X, float Y);
    void markerMouseUp(PictureItem kind, int Index);
    void markerDblClick(PictureItem kind, int Index);
    void openSoilEditor(double position, float depth);
    bool movedSincePress(PictureItem item, int index) const;

    // The Enter order (keywalk.cpp).
    void installEnterWalk();
    void removeEnterWalk();
    bool enterKeyEvent(QObject* watched, QEvent* event);

    // Rows added and deleted in the point grids (pictureediting.cpp).
    void installPointGridRows();
    bool pointGridKeyEvent(QObject* watched, QEvent* event);
};

} // namespace dorvik::jobwindow
