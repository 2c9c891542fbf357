#pragma once
// What the main window uses of a job window: its commands (scale and drawing top, its JobInfo row, its
// unit label, its drawing procedures and its stale-results mark) and its job-file commands (its data
// controls, identity and caption). The job window itself lives in an MDI child of the main window;
// this port is how the main window reaches it, so the main window's commands and job-file commands
// can be driven in tests by a small stand-in. The real window's one adapter (jobwindowfactory.cpp)
// does nothing and answers empty once the window is closed.

#include "core/value.h"
#include "data/eventguard.h"
#include "engine/jobcontext.h"

#include <QString>
#include <utility>
#include <vector>

class QWidget;

namespace dorvik::mainwindow {

class JobWindowPort {
public:
    virtual ~JobWindowPort() = default;

    // The widget shown in the MDI child.
    virtual QWidget* widget() = 0;

    // The eleven data controls of the window.
    virtual engine::JobControls& controls() = 0;
    // Full path of the job file the window shows ("Dorvik-01" until one is set).
    virtual QString tag() const = 0;
    virtual void setTag(const QString& tag) = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;

    // Drawing scale, twips per job length unit.
    virtual float factor() const = 0;
    virtual void setFactor(float f) = 0;
    virtual float graphicTop() const = 0;

    // Whether the window is bound to a job file (the untitled start-up window may be left without one).
    virtual bool hasJob() = 0;
    // The job file the window's JobInfo control is bound to.
    virtual QString jobDatabaseName() const = 0;
    // A JobInfo field of the job (Null when the window is not bound to a job).
    virtual Value jobInfoField(const QString& name) = 0;
    // Edit the JobInfo row, set one field, update.
    virtual void setJobInfoField(const QString& name, const Value& v) = 0;
    // Edit and update the JobInfo row unchanged, so that pending edits of its bound boxes are stored.
    virtual void commitJobInfo() = 0;
    // Edit the current Anchors row, set one field, update.
    virtual void setAnchorField(const QString& name, const Value& v) = 0;
    // The Anchors rows by position (0 = the first row): how many there are; moving to one and writing
    // fields into it (edit, set, update); moving back to the first.
    using Fields = std::vector<std::pair<QString, Value>>;
    virtual int anchorCount() = 0;
    virtual void setAnchorFieldsAt(int row, const Fields& fields) = 0;
    virtual void moveFirstAnchor() = 0;

    virtual void setLblMetric(const QString& caption) = 0;
    // The window's caption with the job's type and methods.
    virtual void setcaption() = 0;
    // The horizontal datum box `TxtDatumX` with its separator label `LblDatumX`, and the caption of
    // the datum label `LblDatumDepth`.
    virtual void showHorizontalDatum(bool shown, const QString& datumCaption) = 0;
    // The soil grid `DbgSoil` is shown.
    virtual bool soilGridVisible() = 0;
    // The ground-profile grid `DbgProfiles` and the failure-surface grid `DBGfaults`, shown or hidden together.
    virtual void setPointGridsVisible(bool shown) = 0;

    // The drawing procedures of the job window.
    virtual void clearPicture() = 0;
    virtual void drawsoils() = 0;
    virtual void drawdepthlines() = 0;
    virtual void DrawGridlines() = 0;
    virtual void drawanchors(bool anchorupdate) = 0;
    virtual void drawprofile() = 0;
    virtual void drawFaults() = 0;
    virtual void drawwatertable() = 0;

    virtual void pleaserun(bool stale) = 0;

    // The main window's User Load mark (MnuUserLoad), kept in the job for the ratings to read.
    virtual void setUserLoadInUse(bool inUse) { (void)inUse; }
    // The data controls were bound or refreshed from outside: show their records again.
    virtual void refreshBoundControls() {}

    // Before the job is closed or saved: what the user typed and the job will not keep (a soil layer
    // typed without its soil type) is stored as far as it can be, and the user is told of the rest.
    virtual void tellUnfinishedEntries() {}

    // Selects anchor `index` (0-based slot) as a click on its head button does; the soil-nail wall
    // dialog selects the second anchor (1) when it closes.
    virtual void CmdTA_GotFocus(int index) { (void)index; }

    // The window became the active job window.
    virtual void activated() {}
    // What a command's error undoes on this job (data/eventguard.h): the job file's transaction and
    // the rereading of what the window shows.
    virtual data::GuardScope guardScope() { return {}; }
};

} // namespace dorvik::mainwindow
