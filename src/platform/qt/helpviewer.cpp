/*
 * Turns the text of a help file into topics and shows them in a window that a small service opens,
 * refills and brings to the front. The service calls go through open(), which loads the file and
 * hands the document to the window before a tab or topic is chosen. Inside the window, contents
 * rows, keys and page links end in showTopic(), which renders the page and records the current
 * index. Topics are addressed by their position in the document, with -1 for none.
 */
#include "platform/qt/helpviewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

namespace dorvik::platform {

// --- the document --------------------------------------------------------------------------------

HelpDocument HelpDocument::parse(const QString& text)
{
    HelpDocument doc;
    HelpTopic* topic = nullptr;
    QStringList body;
    // Gives the collected lines to the topic they belong to. It has to run before the next
    // push_back, which may move the vector's elements and leave `topic` pointing at the old place.
    auto finish = [&] {
        if (topic)
            topic->html = body.join(QLatin1Char('\n')).trimmed();
        body.clear();
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1String("=="))) {
            finish();
            const QString head = line.mid(2);
            const int bar = head.indexOf(QLatin1Char('|'));
            HelpTopic t;
            t.id = (bar < 0 ? head : head.left(bar)).trimmed();
            // Without a bar the id doubles as the title: "== frmMain" gives "frmMain" for both,
            // while "== frmMain | Main window" gives "frmMain" and "Main window".
            t.title = bar < 0 ? t.id : head.mid(bar + 1).trimmed();
            doc.topics.push_back(t);
            topic = &doc.topics.back();
            continue;
        }
        if (!topic) {
            if (line.startsWith(QLatin1String("title:")))
                doc.title = line.mid(6).trimmed();
            continue;
        }
        // Keys count only ahead of the page text: once a line, even a blank one, has gone into the
        // body, a "keys:" line is kept as page text.
        if (body.isEmpty() && topic->keys.isEmpty() && line.startsWith(QLatin1String("keys:"))) {
            for (const QString& k : line.mid(5).split(QLatin1Char(';')))
                if (!k.trimmed().isEmpty())
                    topic->keys << k.trimmed();
            continue;
        }
        body << line;
    }
    finish();
    return doc;
}

HelpDocument HelpDocument::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("The help file \"%1\" cannot be opened.").arg(path).toStdString());
    HelpDocument doc = parse(QString::fromUtf8(f.readAll()));
    // Refusing an empty document here means that topic 0 exists for showContentsTab() whenever the
    // service opens a file.
    if (doc.topics.empty())
        throw std::runtime_error(QStringLiteral("The help file \"%1\" holds no help topics.").arg(path).toStdString());
    return doc;
}

// Searches in file order, the id before the keys within a topic, and stops at the first match. A
// key of an earlier topic therefore wins over the same word used as a later topic's id.
int HelpDocument::topicForKey(const QString& key) const
{
    const QString k = key.trimmed();
    if (k.isEmpty())
        return -1;
    for (size_t i = 0; i < topics.size(); ++i) {
        if (topics[i].id.compare(k, Qt::CaseInsensitive) == 0)
            return int(i);
        for (const QString& tk : topics[i].keys)
            if (tk.compare(k, Qt::CaseInsensitive) == 0)
                return int(i);
    }
    return -1;
}

// Ids are not listed, only keys. A key shared by several topics keeps the spelling of the first
// one.
QStringList HelpDocument::keysStartingWith(const QString& partialKey) const
{
    const QString p = partialKey.trimmed();
    QStringList out;
    for (const HelpTopic& t : topics)
        for (const QString& k : t.keys)
            if (k.startsWith(p, Qt::CaseInsensitive) && !out.contains(k, Qt::CaseInsensitive))
                out << k;
    out.sort(Qt::CaseInsensitive);
    return out;
}

QString HelpDocument::withPicturesFrom(const QString& html, const QString& folder)
{
    // A picture the page refers to that is not beside the help file would show as a broken image:
    // its reference is dropped and its alternative text, if any, stands in its place.
    static const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression source(QStringLiteral("\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alt(QStringLiteral("\\balt\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
                                        QRegularExpression::CaseInsensitiveOption);
    // At most one of the three groups (double-quoted, single-quoted, bare) takes part in a match
    // and the others come back empty, so joining them gives the value.
    const auto attribute = [](const QRegularExpressionMatch& m) {
        return m.hasMatch() ? m.captured(1) + m.captured(2) + m.captured(3) : QString();
    };
    QString out;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = image.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch tag = it.next();
        out += html.mid(from, tag.capturedStart() - from);
        from = tag.capturedEnd();
        const QString src = attribute(source.match(tag.captured()));
        const QUrl url(src);
        const QString file = url.isLocalFile() ? url.toLocalFile() : QDir(folder).filePath(src);
        // A relative reference is tested against the folder; one with a scheme other than file,
        // such as http, is refused before the disk is asked.
        const bool shipped = !src.isEmpty() && (url.isRelative() || url.isLocalFile()) && QFileInfo(file).isFile();
        out += shipped ? tag.captured() : attribute(alt.match(tag.captured()));
    }
    out += html.mid(from);
    return out;
}

// --- the window ----------------------------------------------------------------------------------

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    resize(820, 560);
    auto* split = new QSplitter(this);
    tabs_ = new QTabWidget(split);

    contents_ = new QListWidget;
    contents_->setObjectName(QStringLiteral("Contents"));
    tabs_->addTab(contents_, tr("Contents"));

    auto* searchPage = new QWidget;
    auto* sl = new QVBoxLayout(searchPage);
    sl->addWidget(new QLabel(tr("Type the first letters of the word you are looking for:")));
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("SearchBox"));
    sl->addWidget(search_);
    keys_ = new QListWidget;
    keys_->setObjectName(QStringLiteral("Keys"));
    sl->addWidget(keys_);
    tabs_->addTab(searchPage, tr("Search"));

    page_ = new QTextBrowser(split);
    page_->setObjectName(QStringLiteral("Page"));
    // Stops the browser from following links itself; anchorClicked is still emitted, and the
    // handler below treats the link as a help key.
    page_->setOpenLinks(false);
    split->setStretchFactor(1, 3);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    connect(contents_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            showTopic(row);
    });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) { fillKeys(t); });
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        if (keys_->count() > 0)
            openKey(keys_->item(0)->text());
    });
    connect(keys_, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) { openKey(it->text()); });
    connect(keys_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { openKey(it->text()); });
    // Links between pages name a topic id or a key: "<a href="frmMain">".
    connect(page_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        const int i = doc_.topicForKey(url.toString());
        if (i >= 0)
            showTopic(i);
    });
}

void HelpWindow::setDocument(const QString& path, HelpDocument doc)
{
    path_ = path;
    doc_ = std::move(doc);
    setWindowTitle(doc_.title.isEmpty() ? tr("Help") : doc_.title);
    // Clearing and refilling the list can change its current row, which would call showTopic()
    // halfway through; the blocker holds that back until the method returns.
    const QSignalBlocker block(contents_);
    contents_->clear();
    for (const HelpTopic& t : doc_.topics)
        contents_->addItem(t.title);
    // The old index means nothing in the new document; -1 makes showContentsTab() start at the
    // first topic.
    current_ = -1;
    fillKeys(search_->text());
}

void HelpWindow::showContentsTab()
{
    tabs_->setCurrentIndex(0);
    showTopic(current_ >= 0 ? current_ : 0);
}

void HelpWindow::showSearchTab(const QString& partialKey)
{
    tabs_->setCurrentIndex(1);
    search_->setText(partialKey);
    // setText() signals only when the text differs from what the box held, so the direct call
    // fills the list in either case.
    fillKeys(partialKey);
    search_->setFocus();
}

void HelpWindow::showTopic(int index)
{
    // Also catches the -1 that openKey() passes on for a key without a topic: the page on view
    // then stays.
    if (index < 0 || index >= int(doc_.topics.size()))
        return;
    current_ = index;
    const HelpTopic& t = doc_.topics[size_t(index)];
    // Pictures are looked for beside the help file.
    const QString folder = QFileInfo(path_).absolutePath();
    page_->setSearchPaths({folder});
    page_->setHtml(QStringLiteral("<h2>%1</h2>\n%2").arg(t.title.toHtmlEscaped(), HelpDocument::withPicturesFrom(t.html, folder)));
    // Selecting the row would otherwise signal and enter this method a second time.
    const QSignalBlocker block(contents_);
    contents_->setCurrentRow(index);
}

void HelpWindow::fillKeys(const QString& partialKey)
{
    keys_->clear();
    keys_->addItems(doc_.keysStartingWith(partialKey));
}

void HelpWindow::openKey(const QString& key)
{
    showTopic(doc_.topicForKey(key));
}

// --- the service ---------------------------------------------------------------------------------

struct QtHelpViewer::Impl {
    // Becomes null by itself when the window is deleted on closing, which tells open() to build a
    // new one.
    QPointer<HelpWindow> window;
};

QtHelpViewer::QtHelpViewer() : d_(std::make_unique<Impl>()) {}

QtHelpViewer::~QtHelpViewer()
{
    // The window is made without a parent, so it is deleted here if it still exists; deleting null
    // does nothing.
    delete d_->window.data();
}

HelpWindow* QtHelpViewer::window() const
{
    return d_->window.data();
}

HelpWindow* QtHelpViewer::open(const QString& helpFile)
{
    // Loading comes first so that a throw leaves an open window with the document it had.
    HelpDocument doc = HelpDocument::load(helpFile); // throws with a readable description
    if (!d_->window) {
        d_->window = new HelpWindow;
        d_->window->setAttribute(Qt::WA_DeleteOnClose);
    }
    d_->window->setDocument(helpFile, std::move(doc));
    d_->window->show();
    d_->window->raise();
    d_->window->activateWindow();
    return d_->window;
}

void QtHelpViewer::showContents(const QString& helpFile)
{
    open(helpFile)->showContentsTab();
}

void QtHelpViewer::search(const QString& helpFile, const QString& partialKey)
{
    open(helpFile)->showSearchTab(partialKey);
}

void QtHelpViewer::showKey(const QString& helpFile, const QString& key)
{
    HelpWindow* w = open(helpFile);
    const int i = w->document().topicForKey(key);
    if (i >= 0) {
        w->tabs()->setCurrentIndex(0);
        w->showTopic(i);
    } else {
        // An unknown key lands in the search with the key typed in, as an index would.
        w->showSearchTab(key);
    }
}

} // namespace dorvik::platform
