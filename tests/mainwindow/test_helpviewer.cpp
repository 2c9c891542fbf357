// Our help viewer and our help file: contents, search on a partial key, pages by help key.
#include "mainwindow_support.h"
#include "platform/qt/helpviewer.h"
#include "support/fixtures.h"

#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace dorvik;
using namespace dorvik::platform;

namespace {
// Follows help text from the parser up to the window. Topics open with "== id | title", may carry
// a line of keys split at semicolons, and the rest is the HTML of the page. The parser tests work
// on text in memory, the shipped file is then checked as a whole, and the viewer tests write small
// help files into temporary folders and read the state of the window. The sample serves both the
// parser and the viewer, so a topic or key added here changes the expected counts of three topics
// and six keys in both.
const char* kSample = "title: Sample Help\n"
                      "# a comment\n"
                      "== contents | Contents\n"
                      "keys: contents\n"
                      "<p>Start here.</p>\n"
                      "== frmUser | User options\n"
                      "keys: User Options; toolbar buttons; units\n"
                      "<p>Preferences.</p>\n"
                      "== FrmShotgun | Shotgun\n"
                      "keys: Shotgun; trial angles\n"
                      "<p>Angles.</p>\n";
}

TEST(HelpDocumentTest, ParsesTopicsKeysAndPages)
{
    const HelpDocument d = HelpDocument::parse(kSample);
    EXPECT_EQ(d.title, "Sample Help");
    ASSERT_EQ(d.topics.size(), 3u);
    EXPECT_EQ(d.topics[1].id, "frmUser");
    EXPECT_EQ(d.topics[1].title, "User options");
    EXPECT_EQ(d.topics[1].keys, QStringList({"User Options", "toolbar buttons", "units"}));
    EXPECT_EQ(d.topics[1].html, "<p>Preferences.</p>");
    EXPECT_EQ(d.topicForKey("user options"), 1);
    // The lookup ignores letter case and accepts a topic's id as well as its keys: "FrmShotgun" is
    // the id of topic 2 and does not stand in its keys line.
    EXPECT_EQ(d.topicForKey("FRMSHOTGUN"), 2);
    EXPECT_EQ(d.topicForKey("nothing"), -1);
    EXPECT_EQ(d.topicForKey(""), -1);
    EXPECT_EQ(d.keysStartingWith("t"), QStringList({"toolbar buttons", "trial angles"}));
    // An empty text finds no topic, yet as a prefix it fits all the keys: one of contents, three
    // of frmUser and two of FrmShotgun.
    EXPECT_EQ(d.keysStartingWith("").size(), 6);
}

TEST(HelpDocumentTest, AMissingOrEmptyFileIsAnErrorWithADescription)
{
    try {
        // Reaching FAIL means that load returned normally; the path must be in the exception's
        // text so that the user can tell which file was sought.
        HelpDocument::load("/nonexistent/anchor.hlp");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/anchor.hlp"), std::string::npos);
    }
    EXPECT_THROW(HelpDocument::parse("title: nothing\n").topics.at(0), std::out_of_range);
}

TEST(ShippedHelpFile, HasAPageForEveryWindowAndEveryHelpKeyTheProgramUses)
{
    const HelpDocument d = HelpDocument::load(dorvik::testing::shippedFile("anchor.hlp"));
    EXPECT_EQ(d.topics.front().id, "contents");
    // Topic ids and help keys can share one list because topicForKey takes both. A window or help
    // key added to the program needs its entry here, or its lack of a page goes unnoticed.
    for (const char* key : {"frmFrontend", "frmMain", "frmdocument", "frmSoilEdit", "FrmConfigure", "frmproperties",
                            "frmUser", "FrmSoilNail", "FrmUserLoad", "FrmShotgun", "FrmSoilWarning", "frmOptions",
                            "frmBrowser", "Anchors", "Properties", "Soil Edit", "Soil Nails", "User Options",
                            "User Load", "Shotgun"})
        EXPECT_GE(d.topicForKey(key), 0) << key;
    // Pictures are looked for in the help file's own folder. Comparing texts is enough, since
    // dropping or replacing a picture would change the HTML.
    const QString folder = QFileInfo(dorvik::testing::shippedFile("anchor.hlp")).absolutePath();
    for (const HelpTopic& t : d.topics) {
        EXPECT_FALSE(t.html.isEmpty()) << t.id.toStdString();
        // Every picture a page refers to is shipped beside it.
        EXPECT_EQ(HelpDocument::withPicturesFrom(t.html, folder), t.html) << t.id.toStdString();
    }
}

TEST(QtHelpViewerTest, APageShowsThePicturesBesideTheHelpFileAndNoBrokenOnes)
{
    // Qt needs its application object before a widget or pixmap is made.
    mainwindow::testing::app();
    QTemporaryDir dir;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath("shown.png")));
    const QString path = dir.filePath("anchor.hlp");
    {
        // The inner block closes the file, which flushes it to disk before the viewer reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One picture exists, one is missing and one is a web address. The missing one has capital
        // tag names and single quotes, so the picture search may not depend on case or quote
        // style.
        f.write("== contents | Contents\n"
                "<p>Before <img src=\"shown.png\" alt=\"the toolbar\"> between <IMG SRC='gone.png' ALT='the gone "
                "picture'> and <img src=\"http://example.invalid/x.png\"> after.</p>\n");
    }
    QtHelpViewer viewer;
    viewer.showContents(path);
    QTextBrowser* page = viewer.window()->page();
    const QString html = page->toHtml();
    EXPECT_TRUE(html.contains("shown.png"));
    EXPECT_FALSE(html.contains("gone.png"));
    EXPECT_FALSE(html.contains("example.invalid"));
    // The alternative text takes the place of the missing picture within the sentence.
    EXPECT_TRUE(page->toPlainText().contains("between the gone picture and"));
    // The relative name must resolve to the help file's folder. The resource may arrive as an
    // image or a pixmap, so the check fails when both are null.
    const QVariant loaded = page->document()->resource(QTextDocument::ImageResource, QUrl("shown.png"));
    EXPECT_FALSE(loaded.value<QImage>().isNull() && loaded.value<QPixmap>().isNull());
}

TEST(QtHelpViewerTest, ContentsSearchAndKeys)
{
    mainwindow::testing::app();
    QTemporaryDir dir;
    const QString path = dir.filePath("anchor.hlp");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kSample);
    }
    QtHelpViewer viewer;
    viewer.showContents(path);
    // This pointer is kept through the later calls, so the viewer has to go on using the same
    // window.
    HelpWindow* w = viewer.window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Sample Help");
    EXPECT_EQ(w->tabs()->currentIndex(), 0);
    EXPECT_EQ(w->contentsList()->count(), 3);
    EXPECT_EQ(w->currentTopic(), 0);

    viewer.search(path, QString());
    EXPECT_EQ(w->tabs()->currentIndex(), 1);
    EXPECT_EQ(w->keyList()->count(), 6);
    // Setting the text refills the list at once; "sh" fits Shotgun alone of the six keys, whatever
    // the case.
    w->searchBox()->setText("sh");
    ASSERT_EQ(w->keyList()->count(), 1);
    EXPECT_EQ(w->keyList()->item(0)->text(), "Shotgun");

    viewer.showKey(path, "User Options");
    EXPECT_EQ(w->currentTopic(), 1);
    EXPECT_TRUE(w->page()->toPlainText().contains("Preferences."));

    // An unknown key is no error: the search tab comes up with the key already typed.
    viewer.showKey(path, "unknown key");
    EXPECT_EQ(w->tabs()->currentIndex(), 1);
    EXPECT_EQ(w->searchBox()->text(), "unknown key");

    EXPECT_THROW(viewer.showContents(dir.filePath("missing.hlp")), std::runtime_error);
}
