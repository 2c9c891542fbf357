/*
 * Lets the user edit one preferences row of the settings database: toolbar toggles, colours,
 * units, user name and start-up choice. Form_Activate opens the row through `User` and fills the
 * controls, so it has to run before a handler can write. The form colour, the graph choice and the
 * units are stored as soon as they are clicked. The toggles, the name and the start-up box are
 * held in the dialog until closing, when Form_Unload writes them together and then applies the
 * toggles to the main toolbar. A toggle has no flag of its own: its state is the colour that
 * setToggle records and shown() reads back.
 */
#include "inputdialogs/useroptions.h"

#include "data/eventguard.h"
#include "data/programfolder.h"
#include "inputdialogs/closesonleaving.h"
#include "inputdialogs/yesno.h"
#include "jobwindow/backcolor.h"
#include "jobwindow/frmdocument.h"
#include "jobwindow/mainwindowlink.h"
#include "mainwindow/shared.h"
#include "mainwindow/toolbaricons.h"
#include "mainwindow/viewrules.h"
#include "platform/qt/twipsplacement.h"
#include "platform/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace dorvik::inputdialogs {

// In toolbar order.
const std::array<ToolbarToggle, 20> kToolbarToggles = {{
    {"cmdinfo", "Info", 5880, 1800, "showinfoicon", "File Properties"},
    {"CmdPrint", "Calc/Print", 8400, 1800, "showprinticon", "Print"},
    {"cmdZoom", "Zoom", 6720, 1800, "showzoomicon", "Zoom"},
    {"CmdCompress", "Compress", 5880, 3720, "showcompressicon", "compression"},
    {"Cmdtension", "Tension", 6720, 3720, "showtensionicon", "tension"},
    {"cmdTieback", "Tieback", 7560, 3720, "showtiebackicon", "tieback"},
    {"cmdSoilNail", "Soil Nail", 8400, 3720, "showsoilnailicon", "soilnail"},
    {"cmdFamily", "Product", 5880, 4680, "showfamilyicon", "Anchor Family"},
    {"CmdProfile", "Profile", 8400, 4680, "showprofileicon", "Profile"},
    {"CmdRun", "Calculate", 7560, 5640, "showrunicon", "Execute"},
    {"CmdTable", "Table", 7560, 4680, "showtableicon", "showtable"},
    {"CmdShotgun", "Shotgun", 6720, 5640, "showshotgunicon", "shotgun"},
    {"cmdFileNew", "New File", 5880, 2760, "showfilenewicon", "filenew"},
    {"cmdOpen", "Open", 6720, 2760, "showopenicon", "fileopen"},
    {"cmdSave", "Save", 7560, 2760, "showsaveicon", "filesave"},
    {"cmdSaveas", "Save As", 8400, 2760, "showsaveasicon", "filesaveas"},
    {"CmdPreview", "Calc/View", 7560, 1800, "showpreviewicon", "preview"},
    {"Cmdfriction", "Friction", 6720, 4680, "showfrictionicon", "friction"},
    {"Cmduserload", "UserLoad", 5880, 5640, "showuserloadicon", "userload"},
    {"cmdcustom", "Customize", 8400, 5640, "showcustomicon", "customize"},
}};

// `activeJob` is kept as a function and asked again at each use, because another job window may
// have become the active one, or none at all, since the dialog was made.
frmUser::frmUser(jobwindow::MainWindowLink& toolbar, std::function<jobwindow::frmdocument*()> activeJob, QWidget* parent)
    : QDialog(parent), toolbar_(toolbar), activeJob_(std::move(activeJob))
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("User Options"));
    // Closing destroys the dialog, so it has to be made with `new`, and a caller must not use its
    // pointer after the close. Form_Unload runs from closeEvent, while the controls it reads still
    // exist.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(10215), twipsToPixels(7125));
    // The dialog's controls are placed in twips for its small system font.
    QFont small = font();
    small.setPointSizeF(8);
    // Has to come before buildControls, which copies font() and changes only the size or weight
    // for its larger texts.
    setFont(small);
    // Held as a replaceable function, so the colour can come from something other than the modal
    // colour dialog. A cancelled dialog gives an invalid QColor, which becomes "no value" here.
    chooseColour = [this](const QColor& start) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(start, this, QStringLiteral("Color"));
        if (!c.isValid())
            return std::nullopt;
        return c;
    };
    buildControls();
    new ClosesOnLeaving(this);
}

frmUser::~frmUser() = default;

// Taken from the application's palette and not the dialog's own, since setBackColor alters the
// latter. This colour doubles as the "shown" state of a toggle.
QColor frmUser::buttonFace() const
{
    return QApplication::palette().color(QPalette::Button);
}

QColor frmUser::buttonShadow() const
{
    return QApplication::palette().color(QPalette::Dark);
}

void frmUser::buildControls()
{
    auto* label1 = new QLabel(QStringLiteral("User name:"), this);
    placement_.place(label1, 240, 120, 975, 255);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    QFont big = font();
    big.setPointSizeF(12);
    big.setBold(true);
    Text1->setFont(big);
    placement_.place(Text1, 1200, 0, 3615, 420);

    // The left column is as wide as its captions need in the system font.
    auto* graphFrame = new QFrame(this);
    graphFrame->setFrameShape(QFrame::Box);
    placement_.place(graphFrame, 240, 720, 3600, 975);
    // Both graph buttons have the same parent, so Qt clears one when the other is checked, and
    // their handler only has to store the choice.
    OptGraphColor[0] = new QRadioButton(QStringLiteral("Print multiple graphs in color"), graphFrame);
    OptGraphColor[1] = new QRadioButton(QStringLiteral("Print multiple graphs plain"), graphFrame);
    placement_.place(OptGraphColor[0], 120, 120, 3360, 375);
    placement_.place(OptGraphColor[1], 120, 480, 3360, 375);

    CmdSetFormColor = new QPushButton(QStringLiteral("Set Form Background Color"), this);
    placement_.place(CmdSetFormColor, 240, 1920, 3600, 495);

    // The two units options do not exclude each other by themselves: their handler clears the other.
    auto* unitsFrame = new QFrame(this);
    unitsFrame->setFrameShape(QFrame::Box);
    placement_.place(unitsFrame, 240, 2640, 3600, 1095);
    OptDefaultUnits[0] = new QRadioButton(QStringLiteral("Default new projects to Metric"), unitsFrame);
    placement_.place(OptDefaultUnits[0], 120, 240, 3360, 315);
    // A child of the dialog and not of the frame, so its position is in dialog coordinates: left
    // 360 is the frame's 240 plus the 120 of the first option, which lines the two up. It has to
    // be raised to stay above the frame.
    OptDefaultUnits[1] = new QRadioButton(QStringLiteral("Default new projects to US Units"), this);
    placement_.place(OptDefaultUnits[1], 360, 3240, 3360, 315);
    OptDefaultUnits[1]->raise();

    ChkNewWorksheet = new QCheckBox(QStringLiteral("Open new worksheet on startup"), this);
    placement_.place(ChkNewWorksheet, 360, 4080, 3360, 375);

    QFont larger = font();
    larger.setPointSizeF(9.75);
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setFont(larger);
    placement_.place(cmdOK, 120, 5760, 2655, 975);
    CmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    CmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    placement_.place(CmdHelp, 3240, 5760, 735, 855);

    CmdShowAll = new QPushButton(QStringLiteral("Show all icons"), this);
    CmdShowAll->setFont(larger);
    placement_.place(CmdShowAll, 5640, 480, 1695, 615);
    CmdHideAll = new QPushButton(QStringLiteral("Hide all icons"), this);
    CmdHideAll->setFont(larger);
    placement_.place(CmdHideAll, 7680, 480, 1575, 615);

    auto* label2 = new QLabel(QStringLiteral("Customize Toolbar"), this);
    placement_.place(label2, 5880, 1440, 2775, 255);
    auto* rectangle = new QFrame(this);
    rectangle->setFrameShape(QFrame::Box);
    // Width and height are written as right minus left and bottom minus top. The box has to
    // enclose every toggle: the last column ends at 8400 + 855 = 9255, inside 9960, and the last
    // row at 5640 + 735 = 6375, inside 6480.
    placement_.place(rectangle, 5640, 1320, 9960 - 5640, 6480 - 1320);

    // The index `i` ties together the table entry, the button in `toggles` and its colour in
    // `toggleColours_`, so all three must keep the same order and length.
    for (int i = 0; i < 20; ++i) {
        const ToolbarToggle& t = kToolbarToggles[size_t(i)];
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(t.name));
        b->setText(QString::fromLatin1(t.caption));
        b->setIcon(mainwindow::toolbarIcon(QString::fromLatin1(t.key)));
        b->setIconSize(QSize(32, 32));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoFillBackground(true);
        QFont caption = b->font();
        caption.setPointSizeF(7);
        b->setFont(caption);
        placement_.place(b, t.left, t.top, 855, 735);
        // `i` is captured by value because the click comes long after the loop has ended.
        data::connectGuarded(b, &QToolButton::clicked, this, data::partsGuarded({}), [this, i] { toggleClicked(i); });
        toggles[size_t(i)] = b;
    }

    for (int i = 0; i < 2; ++i) {
        data::connectGuarded(OptGraphColor[size_t(i)], &QRadioButton::clicked, this, data::partsGuarded({}), [this, i] { OptGraphColor_Click(i); });
        // With exclusion off, Qt would also let a click on the checked option uncheck it.
        // OptDefaultUnits_Click therefore sets both buttons itself.
        OptDefaultUnits[size_t(i)]->setAutoExclusive(false);
        data::connectGuarded(OptDefaultUnits[size_t(i)], &QRadioButton::clicked, this, data::partsGuarded({}), [this, i] { OptDefaultUnits_Click(i); });
    }
    data::connectGuarded(CmdSetFormColor, &QPushButton::clicked, this, data::partsGuarded({}), [this] { CmdSetFormColor_Click(); });
    // Ok only closes; the storing is done by closeEvent, so every other way of closing stores as
    // well.
    data::connectGuarded(cmdOK, &QPushButton::clicked, this, data::partsGuarded({}), [this] { close(); });
    data::connectGuarded(CmdHelp, &QPushButton::clicked, this, data::partsGuarded({}), [this] { CmdHelp_Click(); });
    data::connectGuarded(CmdShowAll, &QPushButton::clicked, this, data::partsGuarded({}), [this] { CmdShowAll_Click(); });
    data::connectGuarded(CmdHideAll, &QPushButton::clicked, this, data::partsGuarded({}), [this] { CmdHideAll_Click(); });
    // Push buttons in a QDialog are auto-default, so Enter in the name box would press one of
    // them. The loop has to stay after the last button is made, as it finds only those that exist.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

// Activating the window may already deliver WindowActivate and so run Form_Activate through
// event(). The direct call covers the case where that has not happened yet, and `activated_` makes
// the second call do nothing.
void frmUser::open()
{
    show();
    raise();
    activateWindow();
    Form_Activate();
}

bool frmUser::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QDialog::event(event);
}

// Records the state as a colour and paints it; nothing is stored in the row here. True gives the
// button face, False the darker shadow.
void frmUser::setToggle(int index, bool shownColour)
{
    toggleColours_[size_t(index)] = shownColour ? buttonFace() : buttonShadow();
    QToolButton* b = toggles[size_t(index)];
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, toggleColours_[size_t(index)]);
    // Both roles are set on the button itself, so the form colour that setBackColor puts in the
    // dialog's Window role does not pass down to it.
    pal.setColor(QPalette::Window, toggleColours_[size_t(index)]);
    b->setPalette(pal);
}

// Compares with the same buttonFace() that setToggle used, so a change to the "shown" colour must
// be made in that one function for both to agree.
bool frmUser::shown(int index) const
{
    return toggleColours_[size_t(index)] == buttonFace();
}

// Changes only the display and remembers the number, from which the next colour choice starts.
// Storing it is left to the caller, so loading can use this without writing the row.
void frmUser::setBackColor(long long colour)
{
    backColor_ = colour;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, jobwindow::colourOfNumber(colour));
    setPalette(pal);
    setAutoFillBackground(true);
}

void frmUser::Form_Activate()
{
    // Once per showing: the dialog closes whenever it loses the activation to the program.
    if (activated_)
        return;
    // Set before the load, so a load that fails is not started again by the next activation.
    activated_ = true;
    data::guardEvent([this] {
        // 1. The preferences row.
        User.setDatabaseName(data::settingsDatabasePath());
        User.refresh();
        data::Recordset& rs = User.recordset();
        rs.moveFirst();
        // 2. The background; a colour never chosen is the default one.
        setBackColor(jobwindow::backColorNumber(rs.field(QStringLiteral("FormBackColor"))));
        // 3. The toggles: only True shows (False and Null hide).
        for (int i = 0; i < 20; ++i)
            setToggle(i, yesNo(rs.field(QString::fromLatin1(kToolbarToggles[size_t(i)].flag))));
        // The bound boxes.
        Text1->setText(rs.field(QStringLiteral("username")).toText());
        ChkNewWorksheet->setChecked(yesNo(rs.field(QStringLiteral("ShowNewWorksheet"))));
        // 4, 5, 6. The two choices, written back through their handlers. Units in capitals are metric, as
        // the new-job routine reads them.
        const int graph = yesNo(rs.field(QStringLiteral("printmultigraphcolor"))) ? 0 : 1;
        // setChecked does not emit clicked, so the handler is called by hand. The row then holds a
        // definite value: a Null flag reads as no, selects button 1 and is stored as False.
        OptGraphColor[size_t(graph)]->setChecked(true);
        OptGraphColor_Click(graph);
        // Button 0 is Metric and button 1 US units, the same numbering OptDefaultUnits_Click uses
        // to pick the text it stores.
        const int units = mainwindow::isMetricJob(rs.field(QStringLiteral("units"))) ? 0 : 1;
        OptDefaultUnits[size_t(units)]->setChecked(true);
        OptDefaultUnits_Click(units);
    });
}

// Only the colour flips; the row and the toolbar follow at closing, so clicking twice leaves the
// stored flag as it was.
void frmUser::toggleClicked(int index)
{
    setToggle(index, !shown(index));
}

void frmUser::CmdShowAll_Click()
{
    for (int i = 0; i < 20; ++i)
        setToggle(i, true);
}

void frmUser::CmdHideAll_Click()
{
    for (int i = 0; i < 20; ++i)
        setToggle(i, false);
}

// Stores the colour at once and then repaints the dialog and the active job window. A cancelled
// choice returns before anything is written or painted.
void frmUser::CmdSetFormColor_Click()
{
    if (!chooseColour)
        return;
    const std::optional<QColor> chosen = chooseColour(jobwindow::colourOfNumber(backColor_));
    if (!chosen)
        return;
    const long long n = jobwindow::numberOfColour(*chosen);
    data::guardEvent([&] { User.recordset().setAndUpdate(QStringLiteral("FormBackColor"), Value(std::int64_t(n))); });
    setBackColor(n);
    // The active job window takes it at once; the others at their next activation.
    if (jobwindow::frmdocument* job = activeJob_ ? activeJob_() : nullptr)
        job->setBackColor(n);
}

void frmUser::OptGraphColor_Click(int index)
{
    data::guardEvent([&] { User.recordset().setAndUpdate(QStringLiteral("printmultigraphcolor"), Value(index == 0)); });
}

// Runs for a click and for the load alike. For index 1 it checks the US button, clears 1 - 1 = 0,
// the Metric one, and stores "English".
void frmUser::OptDefaultUnits_Click(int index)
{
    OptDefaultUnits[size_t(index)]->setChecked(true);
    OptDefaultUnits[size_t(1 - index)]->setChecked(false);
    data::guardEvent([&] {
        User.recordset().setAndUpdate(QStringLiteral("units"),
                                      index == 0 ? QStringLiteral("Metric") : QStringLiteral("English"));
    });
}

void frmUser::CmdHelp_Click()
{
    // Without a help service the button does nothing.
    if (platform::HelpService* help = platform::services().help)
        help->showKey(mainwindow::programHelpFile(), QStringLiteral("User Options"));
}

void frmUser::closeEvent(QCloseEvent* event)
{
    if (!unloaded_) {
        // Set before Form_Unload runs, so a further close event, even one arriving during the
        // unloading, does not write the row a second time.
        unloaded_ = true;
        Form_Unload();
    }
    // Not QDialog's own closing, which would turn the close into a rejection.
    QWidget::closeEvent(event);
}

void frmUser::Form_Unload()
{
    // When the load never opened the row there is nothing to write to, and the toolbar and rulers
    // are left alone too.
    if (!User.isOpen())
        return;
    // 1. All 20 flags, the user name and the start-up choice in one update.
    const bool stored = data::guardEvent([this] {
        data::Recordset& rs = User.recordset();
        rs.edit();
        // The row is addressed by `flag` and the toolbar below by `key`. A darkened "cmdSave", for
        // example, writes False to "showsaveicon" and then hides the button "filesave".
        for (int i = 0; i < 20; ++i)
            rs.setField(QString::fromLatin1(kToolbarToggles[size_t(i)].flag), Value(shown(i)));
        rs.setField(QStringLiteral("username"), Value(Text1->text()));
        rs.setField(QStringLiteral("ShowNewWorksheet"), Value(ChkNewWorksheet->isChecked()));
        rs.update();
    });
    // 2. The toolbar follows the flags as stored (a failed update was reported and changes nothing).
    if (stored)
        for (int i = 0; i < 20; ++i)
            toolbar_.setButtonVisible(QString::fromLatin1(kToolbarToggles[size_t(i)].key), shown(i));
    // 3. The active job window's rulers.
    if (jobwindow::frmdocument* job = activeJob_ ? activeJob_() : nullptr)
        data::guardEvent([job] { job->drawdepthlines(); });
}

} // namespace dorvik::inputdialogs
