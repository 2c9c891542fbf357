/*
 * Paints the model through a painter scaled from twips to pixels and passes mouse events on as
 * signals converted the other way, so the model and the receivers work in the same units.
 */
#include "jobwindow/pictureview.h"

#include <QMouseEvent>
#include <QPainter>

namespace dorvik::graphic {

PictureView::PictureView(PictureModel* model, QWidget* parent) : QWidget(parent), model_(model)
{
    // Without tracking, Qt sends move events only while a button is held, and mouseMoved would
    // stay silent on hover.
    setMouseTracking(true);
    connect(model_, &PictureModel::changed, this, qOverload<>(&QWidget::update));
}

void PictureView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    model_->paint(p);
}

static QPointF toTwips(const QMouseEvent* e)
{
    return QPointF(pixelsToTwips(e->position().x()), pixelsToTwips(e->position().y()));
}

void PictureView::mousePressEvent(QMouseEvent* e)
{
    emit mousePressed(toTwips(e), e->button(), e->buttons());
}

void PictureView::mouseMoveEvent(QMouseEvent* e)
{
    emit mouseMoved(toTwips(e), e->buttons());
}

void PictureView::mouseReleaseEvent(QMouseEvent* e)
{
    emit mouseReleased(toTwips(e), e->button());
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* e)
{
    emit mouseDoubleClicked(toTwips(e));
}

} // namespace dorvik::graphic
