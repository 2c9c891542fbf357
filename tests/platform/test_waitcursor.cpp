// The busy cursor of the clock's waits: up for the length of a wait, nested waits included, and the
// ordinary arrow over a message box shown during one, since the box waits for the user.
#include "platform/qt/qtservices.h"
#include "support/application.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dorvik::platform;

namespace {

void application()
{
    dorvik::testing::ensureApplication();
}

// The cursor the program puts over every window now, or -1 for none of its own.
int programCursor()
{
    const QCursor* c = QApplication::overrideCursor();
    return c ? int(c->shape()) : -1;
}

TEST(WaitCursor, IsUpForTheLengthOfEveryWait)
{
    application();
    QtClock clock;
    ASSERT_EQ(programCursor(), -1);
    {
        const WaitScope outer(clock);
        EXPECT_EQ(programCursor(), int(Qt::WaitCursor));
        {
            const WaitScope inner(clock); // a pause inside a command run during a pause
            EXPECT_EQ(programCursor(), int(Qt::WaitCursor));
        }
        EXPECT_EQ(programCursor(), int(Qt::WaitCursor));
    }
    EXPECT_EQ(programCursor(), -1);
}

TEST(WaitCursor, AMessageDuringAWaitShowsTheArrow)
{
    application();
    QtClock clock;
    QtMessages messages;
    int duringBox = -2;
    const auto answerTheBox = [&] {
        duringBox = programCursor();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Ok);
    };
    {
        const WaitScope waiting(clock);
        QTimer::singleShot(0, answerTheBox);
        messages.show(QStringLiteral("Shown during a wait"), Buttons::Ok, Icon::None, QString());
        EXPECT_EQ(duringBox, int(Qt::ArrowCursor));
        EXPECT_EQ(programCursor(), int(Qt::WaitCursor));
    }
    // Outside a wait a box changes no cursor.
    QTimer::singleShot(0, answerTheBox);
    messages.show(QStringLiteral("Shown outside a wait"), Buttons::Ok, Icon::None, QString());
    EXPECT_EQ(duringBox, -1);
    EXPECT_EQ(programCursor(), -1);
}

} // namespace
