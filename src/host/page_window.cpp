/*
 * Supplies the page windows the host shows. showPage drives a window from any factory through a
 * fixed sequence of calls. PageWindowRecorder keeps each window's navigations and each opened file
 * in memory, and DesktopBrowserFactory hands every navigation to the desktop's default browser.
 * The recorder owns its windows and deletes them on clear or on destruction, so pointers returned
 * by its create stay valid only until then. The browser factory keeps its window objects in a
 * per-thread list for as long as the thread runs.
 */
#include "host/page_window.h"

#include <QDesktopServices>
#include <QUrl>
#include <cstdio>
#include <memory>
#include <vector>

namespace ardcard::host {

PageWindow* showPage(PageWindowFactory& factory, const QString& path, const QString& title) {
    PageWindow* window = factory.create();
    // An empty title leaves the window's title to the page itself.
    if (!title.isEmpty())
        window->setTitle(title);
    window->Navigate(path);
    window->setFullScreen(false);
    window->setMenuBar(true);
    window->setAddressBar(false);
    window->setVisible(true);
    return window;
}

class PageWindowRecorder::Window final : public PageWindow {
public:
    // number is the window's position in the recorder's list, counted from 1, and is used only in
    // the echoed line.
    Window(int number, bool echo) : number_(number), echo_(echo) {}
    void Navigate(const QString& path) override {
        paths.append(path);
        if (echo_) {
            std::fprintf(stderr, "navigate: %d: %s\n", number_, path.toUtf8().constData());
            std::fflush(stderr);
        }
    }
    void setFullScreen(bool) override {}
    void setMenuBar(bool) override {}
    void setAddressBar(bool) override {}
    void setVisible(bool) override {}

    QStringList paths;

private:
    int number_;
    bool echo_;
};

void PageWindowFactory::openFile(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void PageWindowRecorder::openFile(const QString& path) {
    opened_.append(path);
    if (echo_) {
        std::fprintf(stderr, "open: %s\n", path.toUtf8().constData());
        std::fflush(stderr);
    }
}

PageWindowRecorder::~PageWindowRecorder() {
    qDeleteAll(windows_);
}

PageWindow* PageWindowRecorder::create() {
    // Numbering follows the list's size, so after clear empties the list the next window is 1
    // again.
    auto* window = new Window(static_cast<int>(windows_.size()) + 1, echo_);
    windows_.append(window);
    return window;
}

QList<QStringList> PageWindowRecorder::windows() const {
    QList<QStringList> out;
    for (const Window* w : windows_)
        out.append(w->paths);
    return out;
}

void PageWindowRecorder::clear() {
    qDeleteAll(windows_);
    windows_.clear();
    opened_.clear();
}

namespace {
// The desktop browser keeps its own windows; this object only forwards the
// navigations, and lives for the rest of the run like the windows it opened.
class DesktopBrowserWindow final : public PageWindow {
public:
    void Navigate(const QString& path) override {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    void setFullScreen(bool) override {}
    void setMenuBar(bool) override {}
    void setAddressBar(bool) override {}
    void setVisible(bool) override {}
};
} // namespace

PageWindow* DesktopBrowserFactory::create() {
    // The window objects are never handed back, so this list keeps each one alive until the thread
    // ends.
    thread_local std::vector<std::unique_ptr<DesktopBrowserWindow>> windows;
    windows.push_back(std::make_unique<DesktopBrowserWindow>());
    return windows.back().get();
}

} // namespace ardcard::host
