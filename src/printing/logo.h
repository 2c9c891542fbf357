#pragma once
// The logo of the printed pages, drawn by the program itself: a helical anchor beside the company's
// name, on a transparent ground, at any size.

#include <QImage>
#include <QSize>

namespace dorvik::printing {

QImage drawnLogo(const QSize& pixels);

} // namespace dorvik::printing
