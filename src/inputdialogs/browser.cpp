/*
 * Shows local pages in a text view inside a window and passes web addresses to the desktop's
 * browser. Navigate() adds the address to a history and calls show(), which picks the route
 * through isLocal() and then emits NavigateComplete and DownloadComplete. Back, Forward and
 * Refresh call show() directly and so add no history entry. The window passes toolbar and address
 * box actions to the control, and the two signals return to update its title and address list.
 * TextBrowserControl emits them before Navigate() returns, so they must be connected before the
 * first navigation.
 */
#include "inputdialogs/browser.h"

#include "data/eventguard.h"
#include "platform/qt/twipsplacement.h"
#include "platform/services.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace dorvik::inputdialogs {

namespace {

// Converts at 15 twips to the pixel, so 400 pixels are 6000 twips. Form_Resize needs this to apply
// its margins in twips.
double twipsOf(int pixels)
{
    return pixels * 15.0;
}

// Turns a file URL into a plain path and returns other text unchanged, so callers may pass either
// form.
QString localPath(const QString& address)
{
    const QUrl url(address);
    return url.scheme() == QLatin1String("file") ? url.toLocalFile() : address;
}

} // namespace

// --- the program's browser control -----------------------------------------------------------------------

TextBrowserControl::TextBrowserControl(QWidget* parent) : view_(new QTextBrowser(parent))
{
    view_->setObjectName(QStringLiteral("brwWebBrowser"));
    // With its own link handling on, QTextBrowser would follow links itself, bypassing the history
    // and the handover to the desktop.
    view_->setOpenLinks(false);
    // The opener is copied here, so replacing desktopOpener() later affects only controls created
    // afterwards.
    openOnDesktop = desktopOpener();
    data::connectGuarded(view_, &QTextBrowser::anchorClicked, this, data::partsGuarded({}), [this](const QUrl& link) {
        // A relative link has meaning only against the page it stands on: "b.html" on /docs/a.html
        // becomes /docs/b.html. Other links go on as written.
        if (link.isRelative() && isLocal(address_)) {
            const QUrl resolved = QUrl::fromLocalFile(localPath(address_)).resolved(link);
            Navigate(resolved.toLocalFile());
        } else {
            Navigate(link.toString());
        }
    });
}

TextBrowserControl::~TextBrowserControl() = default;

// One opener is shared by the whole program. It is returned by reference so that a caller can
// replace it.
std::function<void(const QString&)>& TextBrowserControl::desktopOpener()
{
    static std::function<void(const QString&)> opener = [](const QString& address) {
        QDesktopServices::openUrl(QUrl::fromUserInput(address));
    };
    return opener;
}

QWidget* TextBrowserControl::widget()
{
    return view_;
}

bool TextBrowserControl::isLocal(const QString& address)
{
    const QUrl url(address);
    if (url.scheme() == QLatin1String("file"))
        return true;
    // A scheme of one letter is taken as a drive letter, so "C:/docs/a.html" goes on to the path
    // tests while "https:" is ruled out here.
    if (!url.scheme().isEmpty() && url.scheme().size() > 1)
        return false;
    // No scheme: a path when it names a file or looks like one, else a web address typed without one.
    return QFileInfo::exists(address) || address.startsWith(QLatin1Char('/')) || address.startsWith(QLatin1Char('.'))
           || !address.contains(QLatin1Char('.'));
}

void TextBrowserControl::Navigate(const QString& address)
{
    // A new address cuts off the pages ahead of the current one: with A, B, C and B current, going
    // to D leaves A, B, D.
    if (at_ + 1 < int(history_.size()))
        history_.resize(size_t(at_ + 1));
    history_.push_back(address);
    at_ = int(history_.size()) - 1;
    show(address);
}

// Displays an address without touching the history. A web address reached again through Back,
// Forward or Refresh is therefore handed to the desktop again.
void TextBrowserControl::show(const QString& address)
{
    address_ = address;
    if (isLocal(address)) {
        const QString path = localPath(address);
        if (QFileInfo(path).isFile()) {
            const QString suffix = QFileInfo(path).suffix().toLower();
            const bool html = suffix == QLatin1String("html") || suffix == QLatin1String("htm");
            // The two HTML suffixes set the type explicitly. For other files the choice is left to
            // QTextBrowser.
            view_->setSource(QUrl::fromLocalFile(path), html ? QTextDocument::HtmlResource : QTextDocument::UnknownResource);
            // The title belongs to the loaded document, so it can be read only after setSource().
            // An untitled page goes by its file name.
            const QString title = view_->documentTitle();
            name_ = title.isEmpty() ? QFileInfo(path).fileName() : title;
        } else {
            // The address is escaped because it is inserted into HTML, where characters such as &
            // and < would otherwise be read as markup.
            view_->setHtml(QStringLiteral("<p>The page could not be found:</p><p>%1</p>").arg(address.toHtmlEscaped()));
            name_ = address;
        }
    } else {
        // Web pages run in the desktop's browser, never inside the program.
        handedToDesktop << address;
        // The address has been recorded in handedToDesktop even if no opener is set.
        if (openOnDesktop)
            openOnDesktop(address);
        view_->setHtml(QStringLiteral("<p>This page opens in your web browser:</p><p><b>%1</b></p>").arg(address.toHtmlEscaped()));
        name_ = address;
    }
    // Both signals follow every outcome, including a page that was not found, so a listener must
    // not take them as proof of success.
    emit NavigateComplete(address);
    emit DownloadComplete();
}

// The position moves before the page is shown. On the first page, or with no history, nothing
// happens.
void TextBrowserControl::GoBack()
{
    if (at_ <= 0)
        return;
    show(history_[size_t(--at_)]);
}

void TextBrowserControl::GoForward()
{
    if (at_ + 1 >= int(history_.size()))
        return;
    show(history_[size_t(++at_)]);
}

void TextBrowserControl::GoHome()
{
    // The window's home page is the first page it showed.
    if (!history_.empty())
        Navigate(history_.front());
}

void TextBrowserControl::GoSearch()
{
    // There is no search page of our own: searching the web belongs to the desktop's browser.
}

void TextBrowserControl::Refresh()
{
    if (at_ >= 0)
        show(history_[size_t(at_)]);
}

// Only an existing local file counts. The notices shown for missing pages and web addresses are
// not printable.
bool TextBrowserControl::canPrint() const
{
    return !address_.isEmpty() && isLocal(address_) && QFileInfo(localPath(address_)).isFile();
}

void TextBrowserControl::print()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, view_);
    if (dialog.exec() == QDialog::Accepted)
        view_->print(&printer);
}

// Writes the displayed document as HTML generated by QTextBrowser, in UTF-8, not a copy of the
// source file. An existing file is replaced.
bool TextBrowserControl::saveAs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // write() may only fill a buffer, so flush() is part of the result: a disk error at that point
    // also counts as failure.
    return file.write(view_->toHtml().toUtf8()) >= 0 && file.flush();
}

// --- the window --------------------------------------------------------------------------------------------

frmBrowser::frmBrowser(std::unique_ptr<BrowserControl> control, QWidget* parent)
    : QWidget(parent), control_(control ? std::move(control) : std::make_unique<TextBrowserControl>())
{
    setObjectName(QStringLiteral("frmBrowser"));
    // Closing the window deletes it, so it must be created with new, and pointers to it are
    // invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Keeps this a separate window even when it is given a parent.
    setWindowFlag(Qt::Window);
    resize(twipsToPixels(6540), twipsToPixels(5130));
    move(twipsToPixels(3060), twipsToPixels(3345));

    tbToolBar = new QToolBar(this);
    tbToolBar->setIconSize(QSize(24, 24));
    tbToolBar->setGeometry(0, 0, width(), twipsToPixels(540));
    const std::pair<const char*, QStyle::StandardPixmap> buttons[] = {
        {"Back", QStyle::SP_ArrowBack},     {"Forward", QStyle::SP_ArrowForward},
        {"Stop", QStyle::SP_BrowserStop},   {"Refresh", QStyle::SP_BrowserReload},
        {"Home", QStyle::SP_DirHomeIcon},   {"Search", QStyle::SP_FileDialogContentsView},
    };
    // The key is also the value tbToolBar_ButtonClick compares, so renaming a button here means
    // changing it there too.
    for (const auto& [key, icon] : buttons) {
        QAction* a = tbToolBar->addAction(style()->standardIcon(icon), QString::fromLatin1(key));
        a->setToolTip(QString::fromLatin1(key));
        a->setObjectName(QString::fromLatin1(key));
        const QString k = QString::fromLatin1(key);
        data::connectGuarded(a, &QAction::triggered, this, data::partsGuarded({}), [this, k] { tbToolBar_ButtonClick(k); });
    }

    picAddress = new QWidget(this);
    picAddress->setGeometry(0, twipsToPixels(540), width(), twipsToPixels(675));
    lblAddress = new QLabel(QStringLiteral("&Address:"), picAddress);
    lblAddress->setGeometry(twipsToPixels(45), twipsToPixels(60), twipsToPixels(3075), twipsToPixels(240));
    cboAddress = new QComboBox(picAddress);
    cboAddress->setObjectName(QStringLiteral("cboAddress"));
    cboAddress->setEditable(true);
    // Typed text does not enter the list by itself; brwWebBrowser_NavigateComplete maintains the
    // entries.
    cboAddress->setInsertPolicy(QComboBox::NoInsert);
    cboAddress->setGeometry(twipsToPixels(45), twipsToPixels(300), twipsToPixels(3795), twipsToPixels(315));
    lblAddress->setBuddy(cboAddress);
    data::connectGuarded(cboAddress, &QComboBox::activated, this, data::partsGuarded({}), [this] { cboAddress_Click(); });
    // The box has the focus and hands its keys to its line edit itself: the keys are watched on the box.
    cboAddress->installEventFilter(this);

    QWidget* page = control_->widget();
    page->setParent(this);
    page->setGeometry(twipsToPixels(45), twipsToPixels(1200), twipsToPixels(5400), twipsToPixels(3735));
    data::connectGuarded(control_.get(), &BrowserControl::NavigateComplete, this, data::partsGuarded({}), [this] { brwWebBrowser_NavigateComplete(); });
    data::connectGuarded(control_.get(), &BrowserControl::DownloadComplete, this, data::partsGuarded({}), [this] { brwWebBrowser_DownloadComplete(); });

    timTimer = new QTimer(this);
    timTimer->setInterval(5);
    data::connectGuarded(timTimer, &QTimer::timeout, this, data::partsGuarded({}), [this] { timTimer_Timer(); });

    // Hidden: nothing shows them.
    btnprint = new QPushButton(QStringLiteral("Print"), this);
    btnprint->hide();
    data::connectGuarded(btnprint, &QPushButton::clicked, this, data::partsGuarded({}), [this] { btnprint_Click(); });
    btnsaveas = new QPushButton(QStringLiteral("Save As"), this);
    btnsaveas->hide();
    data::connectGuarded(btnsaveas, &QPushButton::clicked, this, data::partsGuarded({}), [this] { btnsaveas_Click(); });
}

frmBrowser::~frmBrowser() = default;

void frmBrowser::Form_Load()
{
    show();
    tbToolBar->repaint();
    Form_Resize();
    cboAddress->move(twipsToPixels(50), lblAddress->y() + lblAddress->height() + 1);
    if (StartingAddress.isEmpty())
        return;
    cboAddress->setEditText(StartingAddress);
    // This entry does not end up twice: the navigation handler removes an equal one before
    // inserting the location at the top.
    cboAddress->insertItem(0, StartingAddress);
    cboAddress->setCurrentIndex(0);
    // Started before navigating, since the page may already be finished when Navigate() returns.
    // The next tick then sets the title and stops the timer.
    timTimer->start();
    control_->Navigate(StartingAddress);
}

void frmBrowser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmBrowser::Form_Resize()
{
    // A resize that arrives before the toolbar exists has nothing to arrange.
    if (!tbToolBar)
        return;
    tbToolBar->setGeometry(0, 0, width(), tbToolBar->height());
    picAddress->setGeometry(0, tbToolBar->height(), width(), picAddress->height());
    // A size that would come out negative leaves the control as it was.
    const double client = twipsOf(width());
    // The address box and the page share one width: a window of 436 pixels is 6540 twips, which
    // leaves 6440 for each.
    if (client - 100 >= 0) {
        cboAddress->resize(twipsToPixels(client - 100), cboAddress->height());
        control_->widget()->resize(twipsToPixels(client - 100), control_->widget()->height());
    }
    // The page gets what remains below the address panel, less 100 twips. With a height of 342
    // pixels and the panel ending at 81, that is 5130 - 1215 - 100 = 3815 twips.
    const double h = twipsOf(height()) - twipsOf(picAddress->y() + picAddress->height()) - 100;
    if (h >= 0)
        control_->widget()->resize(control_->widget()->width(), twipsToPixels(h));
}

// Polls the control: while it is busy the title says so and the timer keeps running. The first
// idle tick sets the page name and ends the polling.
void frmBrowser::timTimer_Timer()
{
    if (control_->Busy()) {
        setWindowTitle(QStringLiteral("Working..."));
        return;
    }
    timTimer->stop();
    setWindowTitle(control_->LocationName());
}

void frmBrowser::brwWebBrowser_DownloadComplete()
{
    setWindowTitle(control_->LocationName());
}

void frmBrowser::brwWebBrowser_NavigateComplete()
{
    setWindowTitle(control_->LocationName());
    const QString location = control_->LocationURL();
    // While this is set, cboAddress_Click returns at once, so editing the list cannot start
    // another navigation.
    AddressListUpdating = true;
    // Removing the equal entry first keeps the list free of repeats with the latest address on
    // top: A, B, C becomes C, A, B after a visit to C.
    for (int i = 0; i < cboAddress->count(); ++i) {
        if (cboAddress->itemText(i) == location) {
            cboAddress->removeItem(i);
            break;
        }
    }
    cboAddress->insertItem(0, location);
    cboAddress->setCurrentIndex(0);
    AddressListUpdating = false;
}

// Serves both a choice from the list and the Enter key, which arrives through eventFilter.
void frmBrowser::cboAddress_Click()
{
    if (AddressListUpdating)
        return;
    const QString address = cboAddress->currentText().trimmed();
    // An empty box has nowhere to go.
    if (address.isEmpty())
        return;
    timTimer->start();
    control_->Navigate(address);
}

bool frmBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cboAddress && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            cboAddress_Click();
    }
    // The key is passed on rather than consumed, so the box still receives Enter after the
    // navigation.
    return QWidget::eventFilter(watched, event);
}

void frmBrowser::tbToolBar_ButtonClick(const QString& key)
{
    // Runs for every button, even one that leads nowhere; the next idle tick then merely writes
    // the current title again.
    timTimer->start();
    if (key == QLatin1String("Back"))
        control_->GoBack();
    else if (key == QLatin1String("Forward"))
        control_->GoForward();
    else if (key == QLatin1String("Refresh"))
        control_->Refresh();
    else if (key == QLatin1String("Home"))
        control_->GoHome();
    else if (key == QLatin1String("Search"))
        control_->GoSearch();
    else if (key == QLatin1String("Stop")) {
        // The polling ends first and the title is set directly, since no later tick will replace a
        // "Working..." left there.
        timTimer->stop();
        control_->Stop();
        setWindowTitle(control_->LocationName());
    }
}

// Returns the entries in box order, the most recently visited address first.
QStringList frmBrowser::addressList() const
{
    QStringList out;
    for (int i = 0; i < cboAddress->count(); ++i)
        out << cboAddress->itemText(i);
    return out;
}

void frmBrowser::btnprint_Click()
{
    if (control_->canPrint())
        control_->print();
    else if (platform::MessageService* m = platform::services().messages)
        m->show(QStringLiteral("The Print command is currently disabled."));
}

void frmBrowser::btnsaveas_Click()
{
    platform::FileDialogService* files = platform::services().fileDialogs;
    if (!files)
        return;
    // The page goes where the user says, never into a file of a fixed name.
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = QStringLiteral("Web pages (*.html *.htm)");
    const std::optional<QString> path = files->saveFile(request);
    // No path, or an empty one, means there is nowhere to save, so the method ends without a
    // message.
    if (!path || path->isEmpty())
        return;
    // Only a failure is reported, and only if a message service exists.
    if (!control_->saveAs(*path))
        if (platform::MessageService* m = platform::services().messages)
            m->show(QStringLiteral("The page could not be saved as %1.").arg(*path));
}

} // namespace dorvik::inputdialogs
