#pragma once
// The program's help viewer: reads a help file of ours (plain text with one page per topic) and shows
// it in a window with a contents list, a keyword search and the pages themselves. It answers the three
// help calls of the program: contents, search on a partial key, and the page of a help key.
//
// Help file format (UTF-8):
//   title: <the viewer's window title>
//   == <topic id> | <page title>
//   keys: <key>; <key>; ...
//   <the page, simple HTML, up to the next "==" line>
// Lines starting with "#" before the first topic are comments. The first topic is the contents page.

#include "platform/services.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace dorvik::platform {

struct HelpTopic {
    QString id;
    QString title;
    QStringList keys;
    QString html;
};

struct HelpDocument {
    QString title;
    std::vector<HelpTopic> topics;

    // Throws std::runtime_error with a readable description when the file cannot be read or holds no
    // topic.
    static HelpDocument load(const QString& path);
    static HelpDocument parse(const QString& text);

    // The topic whose key (or id) equals the key, letters compared without regard to case; -1 if none.
    int topicForKey(const QString& key) const;
    // Every key that begins with the partial key (all keys for an empty one), sorted, each once.
    QStringList keysStartingWith(const QString& partialKey) const;
    // A page's HTML with only the pictures that are files in `folder` (or absolute local files); the
    // reference to any other picture is replaced by its alternative text.
    static QString withPicturesFrom(const QString& html, const QString& folder);
};

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void setDocument(const QString& path, HelpDocument doc);
    const QString& path() const { return path_; }
    const HelpDocument& document() const { return doc_; }

    void showContentsTab();
    void showSearchTab(const QString& partialKey);
    void showTopic(int index);
    int currentTopic() const { return current_; }

    QTabWidget* tabs() const { return tabs_; }
    QListWidget* contentsList() const { return contents_; }
    QLineEdit* searchBox() const { return search_; }
    QListWidget* keyList() const { return keys_; }
    QTextBrowser* page() const { return page_; }

private:
    void fillKeys(const QString& partialKey);
    void openKey(const QString& key);

    QString path_;
    HelpDocument doc_;
    int current_ = -1;
    QTabWidget* tabs_ = nullptr;
    QListWidget* contents_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* keys_ = nullptr;
    QTextBrowser* page_ = nullptr;
};

// The help service of the program. One window, reused by every call.
class QtHelpViewer : public HelpService {
public:
    QtHelpViewer();
    ~QtHelpViewer() override;
    void showContents(const QString& helpFile) override;
    void search(const QString& helpFile, const QString& partialKey) override;
    void showKey(const QString& helpFile, const QString& key) override;

    HelpWindow* window() const;

private:
    HelpWindow* open(const QString& helpFile);
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace dorvik::platform
