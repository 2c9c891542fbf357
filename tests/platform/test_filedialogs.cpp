// The Qt open dialog: the job-file Open takes a name that does not exist yet; other open dialogs do not.
#include "platform/qt/qtservices.h"

#include <QApplication>
#include <QFileDialog>
#include <gtest/gtest.h>

using namespace dorvik::platform;

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    return a;
}

TEST(QtFileDialogs, AnOpenDialogTakesANewNameOnlyWhenAsked)
{
    app();
    FileDialogRequest request;
    request.title = "Select File from list";
    request.filter = "Jobs  Dorvik-*.mdb (dorvik-*.mdb)";
    QFileDialog existing;
    QtFileDialogs::setUpOpenDialog(existing, request);
    EXPECT_EQ(existing.fileMode(), QFileDialog::ExistingFile);

    request.mayNotExist = true;
    QFileDialog any;
    QtFileDialogs::setUpOpenDialog(any, request);
    EXPECT_EQ(any.fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(any.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(any.windowTitle(), "Select File from list");
}

} // namespace
