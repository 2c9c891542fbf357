#pragma once
// The job picture on the screen: a widget of the job window that paints the document's picture model
// scaled to the screen and reports mouse events in twips. It keeps the picture's namespace, but being
// a widget it is built with the window; the drawing library and the document know nothing of it.

#include "graphic/picture.h"

#include <QPointF>
#include <QWidget>

namespace dorvik::graphic {

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(PictureModel* model, QWidget* parent = nullptr);
    PictureModel* model() const { return model_; }

signals:
    void mousePressed(QPointF twips, Qt::MouseButton button, Qt::MouseButtons buttons);
    void mouseMoved(QPointF twips, Qt::MouseButtons buttons);
    void mouseReleased(QPointF twips, Qt::MouseButton button);
    void mouseDoubleClicked(QPointF twips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    PictureModel* model_;
};

} // namespace dorvik::graphic
