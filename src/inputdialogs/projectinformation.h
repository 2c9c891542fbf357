#pragma once
// "Project Information" (frmproperties): edits the active job's JobInfo row (names, address, units,
// the depth and width shown in the job window) and the add-anchor sound preference, and gives the
// job's voice note with play, record and stop. It writes everything back and redraws the job window
// when it closes, which it does on "Save", Esc, its close box, or as soon as another window of the
// program becomes active. There is no cancel.
//
// Its own data controls bind the job file named at its making (the main window's `jobdatabasename`)
// and the settings database of the job window.

#include "data/datacontrol.h"
#include "data/eventguard.h"
#include "platform/qt/twipsplacement.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dorvik::jobwindow {
class frmdocument;
}

namespace dorvik::inputdialogs {

// The voice note's multimedia control: its own Play, Record and Stop buttons over one wave file,
// through the platform's sound service. "Open" names the file; "close" stops it and lets it go.
class VoiceNoteControl : public QWidget {
    Q_OBJECT
public:
    explicit VoiceNoteControl(QWidget* parent = nullptr);
    QString FileName;
    // The commands the dialog sends: "Open" and "close"; the buttons send "Play", "Record" and "Stop".
    void command(const QString& name);
    QPushButton* playButton() const { return play_; }
    QPushButton* recordButton() const { return record_; }
    QPushButton* stopButton() const { return stop_; }

private:
    QPushButton* play_;
    QPushButton* record_;
    QPushButton* stop_;
    bool open_ = false;
};

class frmproperties : public QDialog {
    Q_OBJECT
public:
    // Binds the dialog to the job file `jobdatabasename` and to the settings database of `job`, the
    // active job window (opening steps 1 to 3). data::DataError when a row cannot be read.
    frmproperties(jobwindow::frmdocument* job, const QString& jobdatabasename, QWidget* parent = nullptr);
    ~frmproperties() override;

    // Shows the dialog modeless and runs its activation.
    void open();

    data::DataControl Jobinfo{QStringLiteral("JobInfo")};
    data::DataControl Settings{QStringLiteral("Settings")};

    QLineEdit* TxtJobname = nullptr;
    QLineEdit* txtjob = nullptr;
    QLineEdit* txtboringno = nullptr;
    QLineEdit* txtstartdate = nullptr;
    QLineEdit* txtcontact = nullptr;
    QLineEdit* txtemail = nullptr;
    QLineEdit* txtstreet1 = nullptr;
    QLineEdit* txtstreet2 = nullptr;
    QLineEdit* txtcity = nullptr;
    QLineEdit* txtstate = nullptr;
    QLineEdit* txtzip = nullptr;
    QLineEdit* txtCountry = nullptr;
    QLineEdit* TxtDepthShown = nullptr;
    QLineEdit* txthorizontalshown = nullptr;
    QRadioButton* Option1 = nullptr; // "Metric"
    QRadioButton* Option2 = nullptr; // "US units"
    QCheckBox* Check1 = nullptr;     // "Sound effects"
    QPushButton* cmdsave = nullptr;
    QPushButton* CmdHelp = nullptr;
    VoiceNoteControl* MMNote = nullptr;

    // Handlers, public for the tests to drive as the user would.
    void Form_Activate();
    void TxtDepthShown_Validate();
    void CmdHelp_Click();
    // The Enter key: the focus goes on to the next text box in the tab order (see keyPress).
    void enterKey();

    // The text shown for a stored width in twips: feet at 78 twips per foot, or metres, rounded down
    // to hundredths.
    static QString shownWidth(const Value& storedTwips, bool metric);
    // The width in twips stored for a typed width in feet or metres, kept within 5000 to 9400.
    static double storedWidth(const QString& typed, bool metric);
    // The depth shown within its limits: at least 40 (feet) or 15 (metres), at most 250.
    static QString clampedDepth(const QString& typed, bool metric);
    // The check of a typed depth or width shown, in feet or metres: empty when the box may take it (a
    // number the limits above then fit), else the message naming the limits. A text that is not wholly
    // a number, a negative one and one beyond the deepest soil layer (1000 ft) are refused.
    static QString depthRefusal(const QString& typed, bool metric);
    static QString widthRefusal(const QString& typed, bool metric);
    // The most characters a text box takes, said in its tooltip and when a typed text reaches it.
    static constexpr int kLongestText = 32767;
    // The job window's height for a depth shown: depth x 80 + 1800 twips, at least 10000.
    static double windowHeight(const QString& depth);
    // The text of the confirmation asked before the units change.
    static QString unitsChangeText(bool toMetric);

    // Esc and every other way of leaving close the dialog with its closing steps: there is no cancel.
    void reject() override { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct BoundBox {
        QLineEdit* box;
        QString field;
    };
    void buildControls();
    QLineEdit* addBox(const QString& name, const QString& field, const QString& caption, int left, int top,
                      int width, int tabIndex);
    void showRows();
    // Selecting a units option: from the opening (no question, extents kept) or the user's click.
    void selectUnits(bool metric, bool byUser);
    void unitsClicked(bool metric);
    void Form_Unload();
    bool metricSelected() const;
    // A refused depth or width is told (when `tell`) and the box takes its last good text back.
    bool refuseExtent(QLineEdit* box, const QString& refusal, QString& lastGood, bool tell = true);
    void txthorizontalshown_Validate(bool tell = true);
    void limitTextLength();

    QPointer<jobwindow::frmdocument> job_;
    data::WindowGuard partsGuard();
    QString jobdatabasename_;
    platform::TwipsPlacement placement_;
    std::vector<BoundBox> boxes_;
    std::vector<QWidget*> controlOrder_; // the dialog's controls in their order, for the Enter key
    bool activated_ = false;
    QString lastGoodDepth_, lastGoodWidth_;
    std::vector<std::pair<QLineEdit*, QString>> cutAtOpening_; // a stored text longer than its box takes
    bool toldLongestText_ = false;
    bool unloaded_ = false;
    bool selectingUnits_ = false;
    bool unitsChangeConfirmed_ = false; // the user agreed to a change of units while the dialog is open
};

} // namespace dorvik::inputdialogs
