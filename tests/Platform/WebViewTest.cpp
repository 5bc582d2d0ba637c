/*
 * Drives a WebView through loads, links, taps and drags and checks what it reports. The show
 * helper turns the view's callbacks into words in m_events, and waitForEvents compares that list
 * as a whole, so order and number count as well. Pages come from bookPage under the itss scheme or
 * from small local servers, some of which never answer.
 */
#include "Platform/Web/WebView.h"
#include "Support/Files.h"
#include "Support/Test.h"
#include "Support/Ui.h"
#include "Support/Web.h"

#include <QTcpServer>
#include <QTcpSocket>

using namespace ql;
using namespace ql::test;

static std::optional<WebResource> bookPage(const QUrl &url);

class WebViewTest : public QObject
{
    Q_OBJECT

    QStringList m_events;

    WebView *show(WebView *view)
    {
        m_events.clear();
        view->onLoadFinished = [this] { m_events.append("finished"); };
        view->onLoadFailed = [this](WebLoadError error) {
            m_events.append(QString("failed %1").arg(int(error)));
        };
        view->onTap = [this](QPointF) { m_events.append("tap"); };
        // Links are noted by their address before they load, and those with the quillane scheme
        // are refused, so no "finished" follows them. The tests expect no address for pages opened
        // by load or goBack.
        view->shouldStartLoad = [this](const WebNavigation &navigation) {
            m_events.append(navigation.url.toString());
            return navigation.url.scheme() != "quillane";
        };
        auto *screen = new Screen;
        view->setParent(screen->view());
        view->resize(screen->size());
        showScreen(screen);
        return view;
    }

    // Waits until the events so far are exactly the expected ones, and prints them if they never
    // are. The list is cleared either way, so an unexpected event that comes later spoils the next
    // wait.
    bool waitForEvents(const QString &expected)
    {
        const bool came = waitUntil([&] { return m_events.join(", ") == expected; });
        if (!came)
            qWarning() << m_events;
        m_events.clear();
        return came;
    }

private slots:
    // This has to stay the first test: slots run in the order they are declared, the state asked
    // about belongs to the class and not to a view, and the later tests show views.
    void theEngineWaitsForTheFirstShowing()
    {
        WebView unseen;
        unseen.load(QUrl("http://127.0.0.1:1/"));
        settle();
        QVERIFY(!WebView::isEngineLoaded());
    }

    void linksTapsAndDragsAreToldApart()
    {
        WebView *view = show(new WebView(bookPage));
        view->load(QUrl("itss://book/first"));
        QVERIFY(waitForEvents("finished"));
        // The first page has no title element, and its address does not stand in for one.
        QCOMPARE(view->title(), "");

        QVERIFY(clickPageText("购买"));
        // The page says doBuy, but the name stands where a URL has its host, which is put in lower
        // case.
        QVERIFY(waitForEvents("quillane://dobuy?Id=1"));
        QVERIFY(clickPageText("正文"));
        QVERIFY(waitForEvents("tap"));
        drag(view, {100, 400}, {100, 300});
        // Dragging up by 100 pixels scrolls by 100. If the drag also counted as a tap, that would
        // turn up in the next wait.
        QVERIFY(waitUntil([] { return evaluateInPage("scrollY").toInt() == 100; }));

        // Moving to a place within the page already shown also ends with "finished".
        view->load(QUrl("itss://book/first#end"));
        QVERIFY(waitForEvents("finished"));
        QVERIFY(clickPageText("下一页"));
        QVERIFY(waitForEvents("itss://book/second, finished"));
        QCOMPARE(view->title(), "第二页");
        view->goBack();
        QVERIFY(waitForEvents("finished"));
        view->load(QUrl("itss://book/missing"));
        // bookPage has no such page and returns nothing, which is reported as error 2.
        QVERIFY(waitForEvents("failed 2"));
    }

    void aBooksScriptsReadNothing()
    {
        show(new WebView(bookPage))->load(QUrl("itss://book/spy"));
        // The script adds this text once all four attempts have ended, so the number after it is
        // final.
        QVERIFY(waitForPageText("读到"));
        QCOMPARE(evaluateInPage("document.body.innerText.trim()").toString(), "读到0");
    }

    void aLoadEndsOnceHoweverItEnds()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QUrl url(QString("http://127.0.0.1:%1/").arg(server.serverPort()));
        WebView *view = show(new WebView);

        // The server listens but nothing replies yet, so the load runs into its limit of 300 ms
        // and gives error 1.
        view->load(url, 300);
        QVERIFY(waitForEvents("failed 1"));

        view->load(url);
        // The second load takes the place of the first, and the two together report a single
        // "finished".
        view->load(url);
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            // Takes all waiting connections, since those of the earlier loads may be queued too.
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    socket->readAll();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                                  "2\r\nConnection: close\r\n\r\nok");
                    socket->disconnectFromHost();
                });
            }
        });
        QVERIFY(waitForEvents("finished"));

        server.close();
        // The port is closed now, so the connection is refused: error 2, unlike the timeout's 1.
        view->load(url);
        QVERIFY(waitForEvents("failed 2"));
    }

    void aLinkToASiteThatNeverAnswersTimesOutAsTheLoadWould()
    {
        // Connections to it are accepted, but no answer is ever written.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        const QString link = QString("http://127.0.0.1:%1/").arg(silent.serverPort());
        QTcpServer site;
        QVERIFY(site.listen(QHostAddress::LocalHost));
        connect(&site, &QTcpServer::newConnection, &site, [&] {
            while (QTcpSocket *socket = site.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket, link] {
                    socket->readAll();
                    const QByteArray page = QString("<a href='%1'>外站</a>").arg(link).toUtf8();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html;charset=utf-8\r\n"
                                  "Connection: close\r\nContent-Length: "
                                  + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    socket->disconnectFromHost();
                });
            }
        });
        WebView *view = show(new WebView);
        // The limit given here also has to hold for the link clicked later, which gets none of its
        // own.
        view->load(QUrl(QString("http://127.0.0.1:%1/").arg(site.serverPort())), 3000);
        QVERIFY(waitForEvents("finished"));

        QVERIFY(clickPageText("外站"));
        // Makes sure that the request reached the silent server, so that the failure is a timeout.
        QVERIFY(waitUntil([&] { return silent.hasPendingConnections(); }));
        QVERIFY(waitForEvents(link + ", failed 1"));
        QVERIFY(!view->isLoading());
    }
};

// Below the class, since moc misreads raw strings.
static std::optional<WebResource> bookPage(const QUrl &url)
{
    // The page at /spy tries to read another page of the book and a local file, each through a
    // frame and through fetch. It counts the attempts that return the text of either; a rejected
    // one has no value and is not counted.
    const QMap<QString, QString> pages{
        {"/first", R"(<a href="second">下一页</a> <a href="quillane://doBuy?Id=1">购买</a>
                      <p>正文</p><div style="height: 5000px"></div><p id="end">末尾</p>)"},
        {"/second", "<title>第二页</title>第二页"},
        {"/spy", R"(<iframe id="own" src="second"></iframe><iframe id="file" src="%1"></iframe>
             <script>onload = async () => {
                 const attempts = [() => own.contentDocument.body.innerText, () => file.contentDocument.body.innerText,
                                   () => fetch('second'), () => fetch('%1')];
                 const results = await Promise.allSettled(attempts.map(async attempt => attempt()));
                 document.body.append('读到' + results.filter(r => /第二页|secret/.test(r.value)).length);
             }</script>)"},
    };
    // Looked up by path alone, so a fragment such as #end makes no difference.
    if (!pages.contains(url.path()))
        return std::nullopt;
    QString page = pages.value(url.path());
    // The file really exists and holds the word that the script looks for, so a count of 0 does
    // not come from a missing file.
    page.replace("%1",
                 QUrl::fromLocalFile(writeFile(scratchPath("secret.txt"), "secret")).toString());
    return WebResource{page.toUtf8(), "text/html;charset=utf-8"};
}

QL_TEST(WebViewTest)
#include "WebViewTest.moc"
