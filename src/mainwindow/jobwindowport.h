#pragma once
// What the main window uses of a job window: its commands (scale and drawing top, its JobInfo row, its
// unit label, its drawing procedures and its stale-results mark) and its job-file commands (its data
// controls, identity and caption). The job window itself lives in an MDI child of the main window;
// this port is how the main window reaches it, so the main window's commands and job-file commands
// can be driven in tests by a small stand-in. The real window's one adapter (jobwindowfactory.cpp)
// does nothing and answers empty once the window is closed.

#include "core/value.h"
#include "engine/jobcontext.h"

#include <QString>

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

    // A JobInfo field of the job (Null when the window is not bound to a job).
    virtual Value jobInfoField(const QString& name) = 0;
    // Edit and update the JobInfo row unchanged, so that pending edits of its bound boxes are stored.
    virtual void commitJobInfo() = 0;
    // Edit the current Anchors row, set one field, update.
    virtual void setAnchorField(const QString& name, const Value& v) = 0;

    virtual void setLblMetric(const QString& caption) = 0;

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

    // The data controls were bound or refreshed from outside: show their records again.
    virtual void refreshBoundControls() {}

    // The window became the active job window.
    virtual void activated() {}
};

} // namespace dorvik::mainwindow
