#pragma once
// A job window on a fixture job with two soil layers, and soil-layer editors opened on it.
//   position 0: Sand from 0 ft, N 10, phi 30.2, 100 pcf
//   position 1: Clay from 10 ft, N 8, c 1000 psf, 97 pcf (the last layer; the job shows 30 ft)

#include "inputdialogs/frmsoiledit.h"
#include "jobwindowtesting.h"

#include <QLineEdit>
#include <QListWidget>
#include <memory>

namespace dorvik::testing {

class SoilEditorTest : public JobWindowTest {
protected:
    void prepareJob() override
    {
        execJob("UPDATE JobInfo SET depthshown = 30, watertable = 'None'");
        const char* insert = "INSERT INTO SoilLayers (depth, soiltype, N, c, phi, gamma, NQ, NC, PICTUREFILE) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
        execJob(insert, {0, "Sand", "10", "0", "30.2", "100", "13.49", " ", "SL_1"});
        execJob(insert, {10, "Clay", "8", "1000", "0", "97", "0", "9", "SL_0"});
        prepareLayers();
    }
    // Further changes to the job before the window opens it.
    virtual void prepareLayers() {}

    // A new editor on the layer at `position`, as the job window opens it.
    std::unique_ptr<inputdialogs::frmSoilEdit> editAt(double position)
    {
        window->soillayerposition = position;
        return std::make_unique<inputdialogs::frmSoilEdit>(*window);
    }
    // The same, shown and active, deleting itself when it closes (the editor as the program shows it).
    inputdialogs::frmSoilEdit* showAt(double position)
    {
        window->soillayerposition = position;
        inputdialogs::frmSoilEdit* editor = inputdialogs::frmSoilEdit::Show(*window);
        if (editor)
            QApplication::setActiveWindow(editor);
        return editor;
    }
    // Picks a soil type in the editor's list as the user does.
    static void pick(inputdialogs::frmSoilEdit& editor, const QString& type)
    {
        const auto items = editor.LstSoilType->findItems(type, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        editor.LstSoilType->setCurrentItem(items.front());
    }
    Value storedLayer(const char* field, int position) { return stored("SoilLayers", field, position); }
};

} // namespace dorvik::testing
