// The program: builds the application, makes sure the program folder holds its files, and shows the
// main window.
#include "data/datacontrol.h"
#include "data/programfolder.h"
#include "platform/qt/qtservices.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("dorvik");
    QApplication::setApplicationDisplayName("Dorvik");
    dorvik::platform::QtServices services;
    try {
        dorvik::data::ensureProgramFolder();
    } catch (const dorvik::data::DataError& e) {
        QMessageBox::critical(nullptr, "Dorvik", e.message());
        return 1;
    }
    QLabel placeholder("Dorvik");
    placeholder.resize(400, 200);
    placeholder.show();
    return app.exec();
}
