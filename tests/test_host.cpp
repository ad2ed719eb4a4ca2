// The built-in page window on a real WebEngine.
#include "common/failure.h"
#include "common/text_file_writer.h"
#include "host/builtin_page_window.h"
#include "host/message_box.h"
#include "host/page_window.h"
#include "host/seams.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <csignal>

using namespace ardcard;
using namespace ardcard::host;
using namespace Qt::StringLiterals;

namespace {

// Stands in for the desktop's handler of local files.
class FileOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    Q_INVOKABLE void open(const QUrl& url) { opened.append(url); }
};

QList<QMainWindow*> shownWindows() {
    QList<QMainWindow*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"pageWindow"_s)
            out.append(qobject_cast<QMainWindow*>(w));
    return out;
}

QWebEngineView* viewOf(QWidget* window) {
    return window ? window->findChild<QWebEngineView*>(u"pageView"_s) : nullptr;
}

QString bodyText(QWebEngineView* view) {
    QString text;
    bool done = false;
    // The page runs no script of its own; the test's runs beside it.
    view->page()->runJavaScript(u"document.body.innerText"_s, QWebEngineScript::ApplicationWorld,
                                [&](const QVariant& value) {
                                    text = value.toString();
                                    done = true;
                                });
    return QTest::qWaitFor([&] { return done; }, 60000) ? text : u"<no answer>"_s;
}

// A page in windows-1255, as the system writes its pages.
void writePage(const QString& path, const QString& head, const QString& body) {
    TextFileWriter file(path, TextFileWriter::Unmappable::CharacterReference);
    file.writeLine(u"<HTML dir='rtl'><HEAD>"_s + head + u"</HEAD>"_s);
    file.writeLine(u"<BODY>"_s + body + u"</BODY></HTML>"_s);
    file.close();
}

const QString kCharset =
    u"<meta http-equiv='Content-Type' content='text/html; charset=windows-1255'>"_s;

} // namespace

class TestHost : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

public:
    // Before QTEST_MAIN makes the application object.
    static void initMain() { prepareWebEngine(); }

private Q_SLOTS:
    void cleanup() {
        // Each test leaves its windows to the user; here the user closes them.
        for (QMainWindow* w : shownWindows())
            w->close();
        QTRY_VERIFY_WITH_TIMEOUT(shownWindows().isEmpty(), 10000);
    }

    // The wait page, then the page in the same window, which is in the
    // system's code page without saying so (as the spreadsheet page) and
    // links to the exported file: the link goes to the desktop. The next
    // command gets a window of its own; a window the user closed fails.
    void builtInWindow() {
        const QString wait = dir_.filePath(u"vlicrd0.htm"_s);
        const QString page = dir_.filePath(u"vltrans1.htm"_s);
        const QString csv = dir_.filePath(u"vltrans1.csv"_s);
        writePage(wait, kCharset + u"<TITLE>אנא המתן</TITLE>"_s, u"אנא המתן"_s);
        writePage(page, u"<TITLE>גיליון</TITLE>"_s,
                  u"<A id='csv' HREF='"_s + csv + u"'>לחץ כאן</A>"_s);
        BuiltInPageWindowFactory factory;
        PageWindow* window = showPage(factory, wait);
        QCOMPARE(shownWindows().size(), 1);
        QPointer<QMainWindow> main = shownWindows().first();
        QWebEngineView* view = viewOf(main);
        QVERIFY(view && main->isVisible() && !main->isFullScreen());
        QVERIFY(main->menuBar()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), u"אנא המתן"_s, 60000);
        QCOMPARE(bodyText(view), u"אנא המתן"_s);

        window->Navigate(page);
        QTRY_COMPARE_WITH_TIMEOUT(view->title(), u"גיליון"_s, 60000);
        QCOMPARE(main->windowTitle(), u"גיליון"_s);
        QCOMPARE(bodyText(view), u"לחץ כאן"_s);
        FileOpener opener;
        QDesktopServices::setUrlHandler(u"file"_s, &opener, "open");
        const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"file"_s); });
        view->page()->runJavaScript(u"document.getElementById('csv').click()"_s,
                                    QWebEngineScript::ApplicationWorld);
        QTRY_COMPARE_WITH_TIMEOUT(opener.opened, QList<QUrl>{QUrl::fromLocalFile(csv)}, 60000);
        QCOMPARE(view->url(), QUrl::fromLocalFile(page));
        window->setMenuBar(false);
        QVERIFY(!main->menuBar()->isVisible());

        showPage(factory, wait);
        QCOMPARE(shownWindows().size(), 2);
        main->close();
        QTRY_VERIFY_WITH_TIMEOUT(main.isNull(), 10000);
        QVERIFY_THROWS_EXCEPTION(Failure, window->Navigate(page));
    }

    // A page holding what hostile data could put there (its own script, an
    // image and a refresh that would carry a local file to a server) sends
    // nothing anywhere; a page whose process dies leaves a message in its
    // place, not a grey window.
    void lockedDownWindow() {
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        int requests = 0;
        connect(&listener, &QTcpServer::newConnection, [&] { ++requests; });
        const QString remote = u"http://127.0.0.1:%1/x"_s.arg(listener.serverPort());
        const QString page = dir_.filePath(u"vlicrd1.htm"_s);
        writePage(page,
                  kCharset + u"<meta http-equiv='refresh' content='0;url="_s + remote + u"'>"_s,
                  u"<img src='"_s + remote +
                      u"'><script>fetch('file:///etc/passwd')"
                      ".then(r => r.text()).then(t => { location = '"_s +
                      remote + u"?' + t; });</script>פריט"_s);
        BuiltInPageWindowFactory factory;
        showPage(factory, page, u"כרטיס פריט"_s);
        QMainWindow* main = shownWindows().first();
        QWebEngineView* view = viewOf(main);
        QTRY_COMPARE_WITH_TIMEOUT(bodyText(view), u"פריט"_s, 60000);
        QTest::qWait(1500);
        QCOMPARE(requests, 0);
        QCOMPARE(view->url(), QUrl::fromLocalFile(page));
        QCOMPARE(main->windowTitle(), u"כרטיס פריט"_s);

        const qint64 pid = view->page()->renderProcessPid();
        QVERIFY(pid > 0);
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(main->findChild<QWidget*>(u"pageLost"_s), 60000);
        QVERIFY(main->findChild<QLabel*>(u"pageLostText"_s)->text().startsWith(u"הדף גדול"_s));
    }
};

QTEST_MAIN(TestHost)
#include "test_host.moc"
