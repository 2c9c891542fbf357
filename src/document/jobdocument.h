#pragma once
// One job as the program holds it, without a window: the job context (its eleven data controls and the
// engine's flags and caches), the public state of the job window that the other parts of the program
// read by name, the job picture and the curve lists of the run. The job window owns one and shows it;
// reports, printing and the later windows take the document, and tests build one without a display.

#include "core/value.h"
#include "document/picture.h"
#include "engine/jobcontext.h"

#include <QString>
#include <QStringList>

namespace dorvik::document {

class JobDocument {
public:
    JobDocument() = default;
    JobDocument(const JobDocument&) = delete;
    JobDocument& operator=(const JobDocument&) = delete;

    // The job's identity for closing, saving and deleting: "Dorvik-01" until a job file is bound, then
    // the job file's full path.
    QString Tag = QStringLiteral("Dorvik-01");

    // The job: its data controls, flags and caches.
    engine::JobContext job;

    // Binds the eleven controls in the open routine's order (settings database, job file, catalogue).
    // data::DataError when a control cannot be refreshed; the controls bound so far stay bound.
    void bind(const QString& jobFile, const QString& settingsDatabase);

    // The public variables of the job window, in declaration order (positions in twips, factor in
    // twips per job length unit), with the values the window's initialisation gives them, so that a
    // document drawn without a window is drawn as a fresh window would draw it.
    bool SHOWGRIDLINES = false;
    float factor = 80;
    bool& PLOTTINGGRAPH = job.PLOTTINGGRAPH;
    float Graphictop = 1560;
    float Graphiczero = 1560;
    float Graphicright = 6645;
    float Graphicleft = 420;
    float maxac = 0;
    float reportuserload = 0;
    Value reportuserconfig1, reportuserconfig2, reportuserconfig3, reportuserconfig4, reportuserconfig5;
    float mysafetyfactor = 0;
    bool dosoilwarning = true;
    bool& istieback = job.istieback;

    // The curve lists of the run (capacity, trunk and torque curves of the current anchor).
    QStringList LstGraphCap, LstGraphTrunk, LstGraphTorq;

    // The job picture.
    PictureModel picture;
};

} // namespace dorvik::document
