#include "Foundation/Record/Fields.h"
#include "Foundation/Record/LazyList.h"
#include "Support/Test.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <thread>

using namespace ql;

namespace {

class Note : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    QString text;
    std::optional<qint64> id;
    int stars = 3;
    QString path;
    int scratch = 0;
};

class Folder : public Note
{
    QL_RECORD(Note)

public:
    LazyList<std::shared_ptr<Note>> notes;
    TextRange range;
};

const RecordType &Note::staticRecordType()
{
    static const RecordType type =
        describeRecord<Note>("Note", {
                                         field<&Note::text>("text").fromJsonKey("t"),
                                         field<&Note::id>("id"),
                                         field<&Note::stars>("stars"),
                                         field<&Note::path>("path").neverFromJson(),
                                         ignoredField<&Note::scratch>("scratch"),
                                     });
    return type;
}

const RecordType &Folder::staticRecordType()
{
    static const RecordType type =
        describeRecord<Folder>("Folder", {
                                             field<&Folder::notes>("notes").nestedInJson(),
                                             field<&Folder::range>("range"),
                                         });
    return type;
}

QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

/// A folder of notes as it comes back from the database: its list still packed.
std::shared_ptr<Folder> storedFolder(const QStringList &texts)
{
    auto folder = std::make_shared<Folder>();
    for (const QString &text : texts) {
        auto note = std::make_shared<Note>();
        note->text = text;
        folder->notes.items().append(note);
    }
    RecordRegistry::add<Folder>();
    return std::dynamic_pointer_cast<Folder>(
        unarchive<std::shared_ptr<Note>>(archive(folder)).value());
}

QStringList textsOf(const LazyList<std::shared_ptr<Note>> &notes)
{
    QStringList texts;
    for (const auto &note : notes)
        texts.append(note->text);
    return texts;
}

/// Unpacks the list's elements on a thread of their own, as a worker does.
template<typename List>
auto unpackedElsewhere(const List &list)
{
    auto unpacking = list.unpacking();
    std::thread([unpacking] { unpacking->run(); }).join();
    return unpacking;
}

} // namespace

class RecordTest : public QObject
{
    Q_OBJECT

private slots:
    void missingDiffersFromEmptyAndZero()
    {
        Note note;
        note.stars = 0;
        note.scratch = 7;
        const Note missing = unarchive<Note>(archive(note)).value();
        QVERIFY(missing.text.isNull());
        QVERIFY(!missing.id);
        QCOMPARE(missing.stars, 0);
        QCOMPARE(missing.scratch, 0);

        note.text = "";
        note.id = 0;
        const Note empty = unarchive<Note>(archive(note)).value();
        QVERIFY(!empty.text.isNull());
        QCOMPARE(empty.id, 0);
    }

    void restoresTheArchivedClass()
    {
        auto folder = recordFromJson<Folder>(json(R"({"notes": [{"t": "一"}, 5, {"t": "二"}]})"));
        folder->range = {4, 2};
        const QByteArray data = archive(folder);
        QVERIFY(!unarchive<std::shared_ptr<Note>>(data));

        RecordRegistry::add<Folder>();
        const auto restored =
            std::dynamic_pointer_cast<Folder>(unarchive<std::shared_ptr<Note>>(data).value());
        QCOMPARE(archive(restored), data);
        QCOMPARE(restored->notes.size(), 2);
        QCOMPARE(restored->notes.value(1)->text, "二");
        QCOMPARE(restored->range, folder->range);
        QVERIFY(!unarchive<std::shared_ptr<Note>>(data.chopped(3)));
    }

    void fillsFromJson_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("id");
        QTest::newRow("plain") << QByteArray(R"({"t": "a", "id": 2, "x": 1})") << "a" << 2LL;
        QTest::newRow("converted")
            << QByteArray(R"({"t": 12, "id": "9007199254740993"})") << "12" << 9007199254740993LL;
        QTest::newRow("null") << QByteArray(R"({"t": null, "id": null})") << "old" << 1LL;
        QTest::newRow("wrong kind") << QByteArray(R"({"t": [1], "id": "x"})") << "old" << 1LL;
        QTest::newRow("too large") << QByteArray(R"({"id": 1e300, "path": "/"})") << "old" << 1LL;
    }

    void fillsFromJson()
    {
        QFETCH(QByteArray, input);
        Note note;
        note.text = "old";
        note.id = 1;
        note.initWithJson(json(input));
        QTEST(note.text, "text");
        QTEST(note.id.value(), "id");
        QVERIFY(note.path.isNull());
    }

    void aListUnpackedElsewhereIsTakenOnlyAsItStood()
    {
        const QStringList texts{"一", "二", "三"};
        const auto packed = storedFolder(texts);
        auto unpacking = unpackedElsewhere(packed->notes);
        packed->notes.adopt(*unpacking);
        QVERIFY(!packed->notes.isPacked());
        QCOMPARE(textsOf(packed->notes), texts);

        // A list that was read and changed meanwhile keeps the change.
        const auto changed = storedFolder(texts);
        unpacking = unpackedElsewhere(changed->notes);
        changed->notes.items().removeLast();
        changed->notes.adopt(*unpacking);
        QCOMPARE(textsOf(changed->notes), QStringList({"一", "二"}));

        // One that was given other elements keeps them, and one that waits in its store is read
        // from there by the worker.
        const auto replaced = storedFolder(texts);
        unpacking = unpackedElsewhere(replaced->notes);
        replaced->notes = storedFolder({"四"})->notes;
        replaced->notes.adopt(*unpacking);
        QCOMPARE(textsOf(replaced->notes), QStringList({"四"}));

        const auto kept = storedFolder(texts);
        const QByteArray elements = Codec<LazyList<std::shared_ptr<Note>>>::encode(kept->notes)
                                        .toArray()
                                        .at(1)
                                        .toByteArray();
        std::atomic_int reads = 0;
        kept->notes.keepInStore([elements, &reads] {
            ++reads;
            return elements;
        });
        unpacking = unpackedElsewhere(kept->notes);
        QCOMPARE(reads, 1);
        kept->notes.adopt(*unpacking);
        QCOMPARE(textsOf(kept->notes), texts);
        QCOMPARE(reads, 1);
    }

    void copiesSharedFields()
    {
        const auto note = recordFromJson<Note>(json(R"({"t": "a", "id": 2})"));
        Folder folder;
        folder.range = {1, 1};
        folder.copyFieldsFrom(*note, {"id"});
        QCOMPARE(folder.text, "a");
        QVERIFY(!folder.id);
        QCOMPARE(folder.range.length, 1);
    }
};

QL_TEST(RecordTest)
#include "RecordTest.moc"
