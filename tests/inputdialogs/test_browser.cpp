// The web-browser window: the address list (each address once, most recent first, the control's own
// location on top), the caption while a page loads, the toolbar, and the program's own control, which
// shows local pages and hands web addresses to the desktop's browser.
#include "inputdialogs/browser.h"

#include "platform/testdoubles.h"
#include "support/application.h"
#include "support/fixtures.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

using namespace dorvik;
using namespace dorvik::inputdialogs;

namespace {

// A page loader that loads only when the test says so, and may report another address than asked.
class FakeBrowserControl : public BrowserControl {
public:
    QWidget page;
    QStringList asked;      // "Navigate:<address>", "GoBack", "Stop", ...
    // Set by Navigate and held until Stop or finish, so a test can look at the window in the
    // middle of a load.
    bool busy = false;
    QString url, name;
    QString redirect;       // when set, the next load reports this address

    QWidget* widget() override { return &page; }
    // Sends no signal: the load stays open until the test calls finish. The address to be reported
    // is already in place, and a redirect is used up by one load.
    void Navigate(const QString& a) override
    {
        asked << "Navigate:" + a;
        busy = true;
        url = redirect.isEmpty() ? a : redirect;
        redirect.clear();
    }
    // The history and search commands are only noted down; they change neither the address nor the
    // busy state.
    void GoBack() override { asked << "GoBack"; }
    void GoForward() override { asked << "GoForward"; }
    void GoHome() override { asked << "GoHome"; }
    void GoSearch() override { asked << "GoSearch"; }
    // Ends the load without any completion signal, so whatever the window does on Stop it must do
    // by itself.
    void Stop() override { asked << "Stop"; busy = false; }
    void Refresh() override { asked << "Refresh"; }
    bool Busy() const override { return busy; }
    QString LocationName() const override { return name; }
    QString LocationURL() const override { return url; }
    bool canPrint() const override { return false; }
    void print() override {}
    bool saveAs(const QString&) override { return false; }

    // The page has loaded.
    void finish(const QString& title)
    {
        // The state is set before the signals go out, because the window's handlers may ask for it
        // while they run.
        busy = false;
        name = title;
        emit NavigateComplete(url);
        emit DownloadComplete();
    }
};

// Runs the window on the fake control. Tests call its handlers directly, so nothing waits for a
// real timer tick or a real page.
class Browser : public ::testing::Test {
protected:
    void SetUp() override
    {
        dorvik::testing::ensureApplication();
        auto c = std::make_unique<FakeBrowserControl>();
        // The pointer is taken before the control is handed over. The window owns the control from
        // then on, so the pointer is good until TearDown deletes the window.
        fake = c.get();
        window = new frmBrowser(std::move(c));
    }
    void TearDown() override { delete window; }
    void load(const QString& start)
    {
        // The address must be set before Form_Load, which starts the first load from it.
        window->StartingAddress = start;
        window->Form_Load();
    }
    // One complete visit: the address is typed, chosen and loaded, so the list is settled when
    // this returns.
    void go(const QString& address, const QString& title)
    {
        window->cboAddress->setEditText(address);
        window->cboAddress_Click();
        fake->finish(title);
    }
    // As a member it is in place before SetUp and outlives the window deleted in TearDown.
    platform::ScopedTestServices services;
    FakeBrowserControl* fake = nullptr;
    frmBrowser* window = nullptr;
};

TEST_F(Browser, WithoutAStartingAddressNothingIsLoaded)
{
    load(QString());
    EXPECT_TRUE(fake->asked.isEmpty());
    EXPECT_TRUE(window->addressList().isEmpty());
    EXPECT_FALSE(window->timTimer->isActive());
}

// The address enters the list when the load starts, and the control's report of the same address
// must not add it again. A timer tick during the load shows the working caption; the first tick
// after it stops the timer and shows the page's name.
TEST_F(Browser, TheStartingAddressIsListedOnceAndTheCaptionFollowsTheLoad)
{
    load("http://a.example");
    EXPECT_EQ(fake->asked, QStringList{"Navigate:http://a.example"});
    EXPECT_EQ(window->addressList(), QStringList{"http://a.example"});
    EXPECT_TRUE(window->timTimer->isActive());
    window->timTimer_Timer();
    EXPECT_EQ(window->windowTitle(), "Working...");
    fake->finish("Page A");
    EXPECT_EQ(window->addressList(), QStringList{"http://a.example"});
    window->timTimer_Timer();
    EXPECT_FALSE(window->timTimer->isActive());
    EXPECT_EQ(window->windowTitle(), "Page A");
}

TEST_F(Browser, AReportedAddressGoesOnTopOfTheStartingOne)
{
    // Set before the load, since Navigate takes it up inside Form_Load.
    fake->redirect = "http://a.example/index";
    load("http://a.example");
    fake->finish("A");
    EXPECT_EQ(window->addressList(), (QStringList{"http://a.example/index", "http://a.example"}));
}

// The list goes from a to b, a; the return to a moves it up and gives a, b. The capital B is a
// different text, so it joins as a third entry above both.
TEST_F(Browser, EachAddressIsListedOnceMostRecentFirstAndLetterCaseCounts)
{
    load("http://a.example");
    fake->finish("A");
    go("http://b.example", "B");
    go("http://a.example", "A");
    EXPECT_EQ(window->addressList(), (QStringList{"http://a.example", "http://b.example"}));
    go("http://B.example", "B");
    EXPECT_EQ(window->addressList(), (QStringList{"http://B.example", "http://a.example", "http://b.example"}));
    // The list's own selection of its top item starts no second load.
    EXPECT_EQ(fake->asked.filter("Navigate:").size(), 4);
}

// The whole record is compared, so the key must start exactly one load and not a second one
// through the list.
TEST_F(Browser, EnterInTheAddressBoxLoadsTheAddress)
{
    load(QString());
    window->cboAddress->setEditText("http://c.example");
    QTest::keyClick(window->cboAddress, Qt::Key_Return);
    EXPECT_EQ(fake->asked, QStringList{"Navigate:http://c.example"});
    EXPECT_TRUE(window->timTimer->isActive());
}

TEST_F(Browser, StopEndsTheTimerAtOnceWithTheLocationName)
{
    load("http://a.example");
    // The name is there although the load has not finished; Stop must take it for the caption at
    // once, with no tick in between.
    fake->name = "Half of A";
    window->tbToolBar_ButtonClick("Stop");
    EXPECT_FALSE(window->timTimer->isActive());
    EXPECT_EQ(window->windowTitle(), "Half of A");
    EXPECT_EQ(fake->asked.last(), "Stop");
}

TEST_F(Browser, TheToolbarButtonsGoToTheControlAndStartTheTimer)
{
    load(QString());
    for (const char* key : {"Back", "Forward", "Refresh", "Home", "Search"}) {
        // Stopped before each button, so that a running timer can only come from the button just
        // pressed.
        window->timTimer->stop();
        window->tbToolBar_ButtonClick(key);
        EXPECT_TRUE(window->timTimer->isActive()) << key;
    }
    EXPECT_EQ(fake->asked, (QStringList{"GoBack", "GoForward", "Refresh", "GoHome", "GoSearch"}));
}

// The fake refuses printing, and the message box is caught by the test services instead of being
// shown.
TEST_F(Browser, PrintWithNothingToPrintSaysSo)
{
    load(QString());
    window->btnprint_Click();
    EXPECT_EQ(services.messages.texts(), QStringList{"The Print command is currently disabled."});
}

// --- the program's own control -------------------------------------------------------------------------------

class OwnControl : public ::testing::Test {
protected:
    // Sets up the window on the real control, with two small pages in a temporary folder that goes
    // away with the test.
    void SetUp() override
    {
        dorvik::testing::ensureApplication();
        auto c = std::make_unique<TextBrowserControl>();
        control = c.get();
        // Replaced before any load, so web addresses end up in the list and no browser is started
        // on the machine.
        control->openOnDesktop = [this](const QString& a) { desktop << a; };
        window = new frmBrowser(std::move(c));
        page = dir.filePath("help.html");
        QFile f(page);
        f.open(QIODevice::WriteOnly);
        f.write("<html><head><title>Local help</title></head><body><p>Soil layers are entered top down.</p>"
                "<a href=\"other.html\">other</a></body></html>");
        // Closed here so that the text is on disk before a test loads it; the second file closes
        // itself at the end of SetUp.
        f.close();
        QFile g(dir.filePath("other.html"));
        g.open(QIODevice::WriteOnly);
        g.write("<html><head><title>Other page</title></head><body>Second</body></html>");
    }
    void TearDown() override { delete window; }
    // The cast relies on the control's widget being a QTextBrowser.
    QString text() const { return static_cast<QTextBrowser*>(control->widget())->toPlainText(); }

    platform::ScopedTestServices services;
    QTemporaryDir dir;
    QString page;
    QStringList desktop;
    TextBrowserControl* control = nullptr;
    frmBrowser* window = nullptr;
};

TEST_F(OwnControl, OpensALocalHelpPageInTheWindow)
{
    window->StartingAddress = page;
    window->Form_Load();
    // One tick is enough: a local page has loaded by the time Form_Load returns, so the tick finds
    // the control idle.
    window->timTimer_Timer();
    EXPECT_EQ(window->windowTitle(), "Local help");
    EXPECT_TRUE(text().contains("Soil layers are entered top down."));
    EXPECT_EQ(window->addressList(), QStringList{page});
    EXPECT_TRUE(desktop.isEmpty());
    // Back and forward over a second local page.
    control->Navigate(dir.filePath("other.html"));
    // No tick is called from here on, so the captions have to change with the navigation itself.
    EXPECT_EQ(window->windowTitle(), "Other page");
    window->tbToolBar_ButtonClick("Back");
    EXPECT_EQ(window->windowTitle(), "Local help");
    window->tbToolBar_ButtonClick("Forward");
    EXPECT_EQ(window->windowTitle(), "Other page");
    // Going back and forward moves the page reached to the top again, so each of the two is listed
    // once with the last one first.
    EXPECT_EQ(window->addressList(), (QStringList{dir.filePath("other.html"), page}));
}

// The window keeps a page of its own that names the address, and the address is listed as usual,
// but there is nothing to print.
TEST_F(OwnControl, HandsAWebAddressToTheDesktopBrowser)
{
    window->StartingAddress = "http://www.quorlex.example";
    window->Form_Load();
    EXPECT_EQ(desktop, QStringList{"http://www.quorlex.example"});
    EXPECT_TRUE(text().contains("http://www.quorlex.example"));
    EXPECT_EQ(window->addressList(), QStringList{"http://www.quorlex.example"});
    EXPECT_FALSE(control->canPrint());
}

// A missing file is reported in the page and not passed on to the desktop.
TEST_F(OwnControl, AMissingLocalPageIsSaidSo)
{
    window->StartingAddress = dir.filePath("none.html");
    window->Form_Load();
    EXPECT_TRUE(text().contains("could not be found"));
    EXPECT_TRUE(desktop.isEmpty());
}

TEST_F(OwnControl, SaveAsAsksForAFileNameAndWritesThePageThere)
{
    window->StartingAddress = page;
    window->Form_Load();
    // With no answer scripted the file dialog counts as cancelled, yet it is still recorded as
    // asked.
    window->btnsaveas_Click(); // cancelled: nothing written
    ASSERT_EQ(services.fileDialogs.asked.size(), 1u);
    EXPECT_EQ(services.fileDialogs.asked[0].title, "Save As");
    EXPECT_FALSE(QFile::exists("test"));
    const QString target = dir.filePath("saved.html");
    // The next dialog answers with this path, and the saved file must hold the page's own text.
    services.fileDialogs.script = {target};
    window->btnsaveas_Click();
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Soil layers are entered top down."));
}

} // namespace
