#include "Support/Test.h"
#include "WebStore/Callbacks/StoreBookParameter.h"
#include "WebStore/Callbacks/WebBackCallPerformer.h"

#include <QUrl>

using namespace ql;

namespace {

QString rdt(const QString &json)
{
    return "rdt=" + QString::fromLatin1(QUrl::toPercentEncoding(json));
}

} // namespace

class StoreCallbacksTest : public QObject
{
    Q_OBJECT

private slots:
    void splitsNameAndRawParameters_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parameters");
        QTest::newRow("with parameters") << "quillane://VolumeRead?rdt=%7B%7D"
                                         << "VolumeRead"
                                         << "rdt=%7B%7D";
        QTest::newRow("capital scheme") << "QUILLANE://Close"
                                        << "Close" << QString();
        QTest::newRow("second question mark") << "quillane://a?b?c"
                                              << "a"
                                              << "b?c";
        QTest::newRow("empty query") << "quillane://PayClose?"
                                     << "PayClose"
                                     << "";
    }

    void splitsNameAndRawParameters()
    {
        QFETCH(QString, link);
        QFETCH(QString, name);
        QFETCH(QString, parameters);
        const WebBackCall call = WebBackCallPerformer::methodNameFromRequestUrlParams(link);
        QCOMPARE(call.name, name);
        QCOMPARE(call.parameters.isNull(), parameters.isNull());
        QCOMPARE(call.parameters, parameters);
    }

    void takesOnlyTheStoresFieldsOfABook_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<qint64>("bookId");
        QTest::addColumn<QString>("ext");
        QTest::newRow("plain") << rdt(R"({"dt":[{"bid":1001,"bn":"灯塔","ext":"txt"}]})") << 1001LL
                               << "txt";
        QTest::newRow("id as text") << rdt(R"({"dt":[{"bid":"1002"}]})") << 1002LL << "";
        QTest::newRow("id with a path") << rdt(R"({"dt":[{"bid":"../1"}]})") << 0LL << "";
        QTest::newRow("fractional id") << rdt(R"({"dt":[{"bid":1.5}]})") << 0LL << "";
        QTest::newRow("extension with a path")
            << rdt(R"({"dt":[{"bid":7,"ext":"../../x"}]})") << 7LL << "";
        QTest::newRow("not JSON") << rdt("{dt:") << 0LL << "";
        QTest::newRow("empty list") << rdt(R"({"dt":[]})") << 0LL << "";
        QTest::newRow("pair without a value") << "rdt" << 0LL << "";
        QTest::newRow("later pair wins")
            << rdt(R"({"dt":[{"bid":1}]})") + "&" + rdt(R"({"dt":[{"bid":2}]})") << 2LL << "";
    }

    void takesOnlyTheStoresFieldsOfABook()
    {
        QFETCH(QString, parameters);
        QFETCH(qint64, bookId);
        QFETCH(QString, ext);
        const BookPtr book = storeBookOfParameters(parameters);
        QCOMPARE(book ? *book->bid : 0, bookId);
        if (book)
            QCOMPARE(book->ext, ext);
    }

    void ignoresTheDevicesOwnFields()
    {
        const BookPtr book = storeBookOfParameters(rdt(R"({"dt":[{
            "bid": 5, "bookReadPath": "/etc", "localFileCoverImageName": "../../a.png",
            "localBookType": 2, "isLocalFile": true, "readingChapterIndex": 40,
            "isTempBook": false, "groupName": "x", "oid": "3",
            "vs": [{"vid": 51, "oid": 1, "bid": 99, "ext": "txt", "vok": "stolen"},
                   {"vid": 52, "oid": "2/../9", "ext": "txt"},
                   {"vid": 53, "oid": 3, "ext": "t/xt"}]}]})"));
        QVERIFY(book);
        QVERIFY(book->bookReadPath.isEmpty());
        QCOMPARE(book->localFileCoverImageName(), Book().localFileCoverImageName());
        QCOMPARE(book->localBookType, LocalBookType::Txt);
        QVERIFY(!book->isLocalFile);
        QCOMPARE(book->readingChapterIndex, 0);
        QVERIFY(book->groupName.isNull());
        QCOMPARE(book->oid, 3);

        QCOMPARE(book->chapters.size(), 2);
        const ChapterPtr first = book->chapters.value(0);
        QCOMPARE(first->bid, 5);
        QVERIFY(first->vok.isEmpty());
        QCOMPARE(first->ext, "txt");
        QCOMPARE(book->chapters.value(1)->oid, 3);
        QVERIFY(book->chapters.value(1)->ext.isEmpty());
    }
};

QL_TEST(StoreCallbacksTest)
#include "StoreCallbacksTest.moc"
