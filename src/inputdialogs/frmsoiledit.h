#pragma once
// The soil-layer editor "Edit Soil Layer": one row of the job's SoilLayers table in a small modeless
// window, opened by the job window on the layer at its `soillayerposition`. Typing N, c, phi or the
// in-situ unit weight fills in the related values by the editor's own correlations (the soil-type
// rules of engine/soilcorrelations.h; fewer boxes follow than in the soil grid): unit weights rounded
// down to 0.1 and the effective unit weight in its water-table form. Save checks the layer against the rules of its soil
// type; Delete asks first. The window closes itself when another window of the program becomes active,
// keeping what was typed when the layer passes those checks; on closing the job window that opened it
// reads its layers again and redraws the soil column.

#include "core/value.h"
#include "data/datacontrol.h"
#include "platform/services.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace dorvik::jobwindow {
class frmdocument;
}

namespace dorvik::inputdialogs {

// A layer as the editor would store it, for the checks of Save.
struct SoilLayerEntry {
    Value depth;    // Null when the depth box is empty
    Value soiltype; // Null when no type is chosen
    double N = 0, c = 0, phi = 0, gamma = 0;
};

// The first rule of its soil type that the layer breaks, as the message that tells the user; empty
// when the layer may be saved. Type names are compared exactly.
QString validatesoillayer(const SoilLayerEntry& layer);

class frmSoilEdit : public QWidget {
    Q_OBJECT
public:
    // A new editor on the layer at `opener.soillayerposition` (rounded; the first layer when there is
    // none at that position) of the opener's job file. data::DataError when the file cannot be read.
    explicit frmSoilEdit(jobwindow::frmdocument& opener);
    ~frmSoilEdit() override;

    // Creates a new editor and shows it without waiting; it deletes itself when it closes. Null when
    // the job has no layers to edit or its file cannot be read (told through the message service).
    static frmSoilEdit* Show(jobwindow::frmdocument& opener);

    // --- controls -----------------------------------------------------------------------------------
    QLineEdit* TxtDepth = nullptr;
    QListWidget* LstSoilType = nullptr;
    QLineEdit* txtN = nullptr;
    QLineEdit* TxtC = nullptr;
    QLineEdit* TxtPhi = nullptr;
    QLineEdit* TxtGamma = nullptr;
    QLineEdit* TxtQu = nullptr; // never shown
    QLineEdit* TxtNQ = nullptr;
    QLineEdit* TxtNC = nullptr;
    QLineEdit* TxtAdhesion = nullptr;
    QLineEdit* TxtGammaCalc = nullptr; // disabled: follows the in-situ unit weight
    QToolButton* UDDepthUp = nullptr;
    QToolButton* UDDepthDown = nullptr;
    QPushButton* cmdsave = nullptr;
    QPushButton* cmddelete = nullptr;
    QPushButton* CmdHelp = nullptr;
    QLabel* Label1 = nullptr;       // depth
    QLabel* Label4 = nullptr;       // cohesion
    QLabel* Label6 = nullptr;       // in-situ unit weight
    QLabel* Label8 = nullptr;       // effective unit weight
    QLabel* lblAdhesion = nullptr;  // bond value
    QLabel* LblNQ = nullptr;
    QLabel* LblNC = nullptr;
    QLabel* Lblwaterweight = nullptr;
    QLabel* LblBondwarning = nullptr;
    QLabel* LblMetric = nullptr;

    // --- handlers -----------------------------------------------------------------------------------
    void LstSoilType_Click(int ListIndex);
    void cmdSave_Click();
    void cmddelete_Click();
    void CmdHelp_Click();
    void UDDepth_UpClick();
    void UDDepth_DownClick();
    // The range check of a box, run when the focus leaves it for another control of this window.
    void Validate(QLineEdit* box);
    // Another window of the program became active: the editor closes.
    void Form_Deactivate();

    // The tab position of a control (the Enter key walks by it); -1 for none.
    int tabIndex(const QWidget* control) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Initialize();
    void Form_Activate();
    void Form_KeyPress_Enter();
    // Runs a handler under the program's error policy; its messages are the editor's own and do not
    // count as losing the focus.
    bool guarded(const std::function<void()>& handler);
    platform::Answer tell(const QString& text, bool yesNo = false);

    // The box of a SoilLayers field, by the column rule's names (any case); null for none.
    QLineEdit* boxOf(const QString& field) const;
    Value typeChosen() const;
    // A box changed its text: runs that box's correlation (for the unit weight the effective one).
    void boxChanged(QLineEdit* box);
    void txtN_Change();
    void TxtC_Change();
    void TxtPhi_Change();
    // Writes a derived value into a box, unless it is the box being typed in.
    void put(QLineEdit* box, double value);
    // A unit weight given in pcf, in the job's units rounded down to 0.1.
    double derivedUnitWeight(double pcf) const;
    void applyRule(const QString& field);
    void showEffectiveUnitWeight();
    void showTypeControls(int typeIndex);
    bool metricJob() const;

    // The range check the run makes too: a text it would refuse is told and the box takes its last
    // good text back. True when refused.
    bool refuseOutOfRange(QLineEdit* box);
    // The first box holding a text the run would refuse; null for none.
    QLineEdit* firstOutOfRange() const;
    QString refusalOf(const QLineEdit* box) const;

    SoilLayerEntry entry() const;
    // Writes the boxes that changed since the row was read or written, with the type and its picture.
    void writeRow();
    bool rowChanged() const;
    void refreshOpener();

    QPointer<jobwindow::frmdocument> opener_;
    data::DataControl SoilLayers{QStringLiteral("SoilLayers")};
    data::Bookmark row_ = 0;
    // Fields with their boxes, and the texts the boxes were filled with or last wrote.
    std::vector<std::pair<QString, QLineEdit*>> bound_;
    std::map<const QLineEdit*, QString> writtenText_;
    std::map<const QLineEdit*, QString> lastGood_; // the last text of a box that passed the range check
    Value writtenType_;
    std::map<const QWidget*, int> tabIndex_;
    std::vector<QWidget*> controlOrder_;
    bool live_ = false;          // correlations run only once the row is shown
    QLineEdit* typing_ = nullptr; // the box whose change the correlations follow
    int ownMessages_ = 0;        // inside a handler that may show the editor's own message boxes
    bool finished_ = false;      // saved or deleted: nothing is left to keep on closing
    bool closing_ = false;
};

} // namespace dorvik::inputdialogs
