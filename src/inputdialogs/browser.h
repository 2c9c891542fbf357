#pragma once
// The web-browser window (frmBrowser): a toolbar (back, forward, stop, refresh, home, search), an
// address box listing the addresses visited in this window (most recent first, each once) and the
// page. Pages are shown by a browser control: the program's own control shows local pages (files) as
// rich text and hands web addresses to the desktop's own browser, so no page code runs inside the
// program. Each opening makes a new window; it stays open until the user closes it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;
class QToolBar;

namespace dorvik::inputdialogs {

// The browser control as the window uses it.
class BrowserControl : public QObject {
    Q_OBJECT
public:
    virtual QWidget* widget() = 0;
    virtual void Navigate(const QString& address) = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    virtual void GoHome() = 0;
    virtual void GoSearch() = 0;
    virtual void Stop() = 0;
    virtual void Refresh() = 0;
    virtual bool Busy() const = 0;
    virtual QString LocationName() const = 0;
    virtual QString LocationURL() const = 0;
    // Printing and saving the page shown: false when there is nothing to print or save.
    virtual bool canPrint() const = 0;
    virtual void print() = 0;
    virtual bool saveAs(const QString& path) = 0;

signals:
    void NavigateComplete(const QString& address);
    void DownloadComplete();
};

// The program's control: local files (a path or a file address) are shown in a text browser; any
// other address is opened in the desktop's browser and the page says so.
class TextBrowserControl : public BrowserControl {
    Q_OBJECT
public:
    explicit TextBrowserControl(QWidget* parent = nullptr);
    ~TextBrowserControl() override;
    QWidget* widget() override;
    void Navigate(const QString& address) override;
    void GoBack() override;
    void GoForward() override;
    void GoHome() override;
    void GoSearch() override;
    void Stop() override {}
    void Refresh() override;
    bool Busy() const override { return false; }
    QString LocationName() const override { return name_; }
    QString LocationURL() const override { return address_; }
    bool canPrint() const override;
    void print() override;
    bool saveAs(const QString& path) override;

    // Whether an address is a local page (a path or a file address) rather than one for the web.
    static bool isLocal(const QString& address);
    // The addresses handed to the desktop's browser, in order (what a test sees instead of a browser).
    QStringList handedToDesktop;
    // Hands an address to the desktop; the desktop's own opener unless a test replaces it.
    std::function<void(const QString&)> openOnDesktop;
    // What new controls take as their opener (tests put a recorder here).
    static std::function<void(const QString&)>& desktopOpener();

private:
    void show(const QString& address);
    QTextBrowser* view_;
    std::vector<QString> history_;
    int at_ = -1;
    QString address_;
    QString name_;
};

class frmBrowser : public QWidget {
    Q_OBJECT
public:
    // The window over a browser control (the program's own unless one is given).
    explicit frmBrowser(std::unique_ptr<BrowserControl> control = nullptr, QWidget* parent = nullptr);
    ~frmBrowser() override;

    // The first address loaded; set before the window is shown. Empty: nothing is loaded.
    QString StartingAddress;
    // Shows the window and loads the starting address.
    void Form_Load();

    QToolBar* tbToolBar = nullptr;
    QWidget* picAddress = nullptr;
    QLabel* lblAddress = nullptr;
    QComboBox* cboAddress = nullptr;
    QTimer* timTimer = nullptr;
    QPushButton* btnprint = nullptr;
    QPushButton* btnsaveas = nullptr;
    BrowserControl& brwWebBrowser() { return *control_; }

    // Handlers, public for the tests to drive as the user would.
    void tbToolBar_ButtonClick(const QString& key);
    void cboAddress_Click();
    void timTimer_Timer();
    void brwWebBrowser_NavigateComplete();
    void brwWebBrowser_DownloadComplete();
    void btnprint_Click();
    void btnsaveas_Click();
    QStringList addressList() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
    std::unique_ptr<BrowserControl> control_;
    bool AddressListUpdating = false;
};

} // namespace dorvik::inputdialogs
