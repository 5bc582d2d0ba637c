/*
 * Checks when the image loader asks the server, when it answers from its caches, and how large the
 * delivered image is. The callback made in load() appends the size of the image to m_sizes, so the
 * list tells how many loads have ended and how: a null image, the sign of a failure, has the size
 * 0 by 0.
 */
#include "Network/Downloads/ImageLoader.h"
#include "ServerSupport/ScriptedServer.h"
#include "Support/Files.h"
#include "Support/Test.h"

#include <QBuffer>

using namespace ql;
using namespace ql::test;

namespace {

QByteArray picture()
{
    // Twice as wide as high, so the sizes show how an image was scaled.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer buffer;
    image.save(&buffer, "png");
    return buffer.data();
}

} // namespace

class ImageLoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_sizes.clear(); }

    void fetchesOnceAndThenUsesItsCaches()
    {
        ScriptedServer server;
        const QString address = server.url("/cached");
        load(address, {10, 10}, this);
        // The second load comes while the first is unanswered and has to share its request. For 10
        // by 10, the 40 by 20 picture is halved to 20 by 10, which covers the square; fitting
        // inside it would give 10 by 5.
        load(address, {10, 10}, this);
        QTRY_COMPARE(server.requests.size(), 1);
        server.answer(0, picture());
        QTRY_COMPARE(m_sizes, QList<QSize>(2, QSize(20, 10)));

        load(address, {10, 10}, this);
        // Compared without polling: an image held in memory is delivered before load() returns.
        QCOMPARE(m_sizes.size(), 3);

        ImageLoader::clearMemory();
        // With the memory cleared, the image comes from a slower cache and not from the server.
        // The picture is smaller than 400 by 400 and is not enlarged.
        load(address, {400, 400}, this);
        QTRY_COMPARE(m_sizes.size(), 4);
        QCOMPARE(m_sizes.last(), QSize(40, 20));
        QCOMPARE(server.requests.size(), 1);
    }

    void keepsNoFailure()
    {
        ScriptedServer server;
        // A page that is no image, then a valid image with a failing status, then a good answer.
        // Each pass waits for a new request, so a remembered failure would stop the loop.
        const std::pair<QByteArray, int> answers[] = {
            {"<html>", 200}, {picture(), 404}, {picture(), 200}};
        for (const auto &[body, status] : answers) {
            const qsizetype index = m_sizes.size();
            load(server.url("/flaky"), {}, this);
            QTRY_COMPARE(server.requests.size(), index + 1);
            server.answer(index, body, status);
            QTRY_COMPARE(m_sizes.size(), index + 1);
        }
        QCOMPARE(m_sizes, QList({QSize(0, 0), QSize(0, 0), QSize(40, 20)}));
    }

    void readsNoLocalFile()
    {
        // The file holds a valid picture, so the null image comes from its address being refused.
        load("file://" + writeFile(scratchPath("private.png"), picture()), {}, this);
        QTRY_COMPARE(m_sizes, QList{QSize(0, 0)});
    }

    void stopsWhenTheLastWaiterHasLeft()
    {
        ScriptedServer server;
        auto receiver = std::make_unique<QObject>();
        RequestHandle leaving = load(server.url("/shared"), {}, this);
        load(server.url("/shared"), {}, this);
        // Waiting here fixes "/shared" as request 0 and makes "/abandoned" request 1.
        QTRY_COMPARE(server.requests.size(), 1);
        load(server.url("/abandoned"), {}, receiver.get());
        QTRY_COMPARE(server.requests.size(), 2);

        // "/shared" keeps a second waiter and has to go on; "/abandoned" loses its only one and
        // has to be dropped. Neither of those who left is called, so a single size arrives.
        leaving.cancel();
        receiver.reset();
        QTRY_VERIFY(!server.isConnected(1));
        server.answer(0, picture());
        QTRY_COMPARE(m_sizes, QList{QSize(40, 20)});
    }

private:
    RequestHandle load(const QString &address, QSize size, const QObject *receiver)
    {
        return ImageLoader::load(address, size, receiver,
                                 [this](const QImage &image) { m_sizes.append(image.size()); });
    }

    QList<QSize> m_sizes;
};

QL_TEST(ImageLoaderTest)
#include "ImageLoaderTest.moc"
