#pragma once
// The toolbar's pictures, drawn here by code: one small pictogram per button key.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace dorvik::mainwindow {

QIcon toolbarIcon(const QString& key);
// The start-up picture shown over the main window's client area and behind the start-up window.
QPixmap startupPicture(const QSize& size);

} // namespace dorvik::mainwindow
