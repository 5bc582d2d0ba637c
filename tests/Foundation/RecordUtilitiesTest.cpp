#include "Foundation/Record/COBaseDomain.h"
#include "Foundation/Record/ClassArchive.h"
#include "Foundation/Record/Fields.h"
#include "Foundation/Record/JsonParsers.h"
#include "Support/Test.h"

using namespace ql;

namespace {

class Tag : public COBaseDomain
{
    QL_RECORD(COBaseDomain)

public:
    QString name;
    int uses = 0;
};

const RecordType &Tag::staticRecordType()
{
    static const RecordType type =
        describeRecord<Tag>("Tag", {field<&Tag::name>("name"), field<&Tag::uses>("uses")});
    return type;
}

} // namespace

class RecordUtilitiesTest : public QObject
{
    Q_OBJECT

private slots:
    void parsesRecordsFromText()
    {
        const QString text = R"({"name": "外", "one": {"name": "内"}, "all": [{"uses": 2}, {}]})";
        QCOMPARE(AutoParsers::parserWithClassWithKey<Tag>(text)->name, "外");
        QCOMPARE(COParseTool::parserWithClassWithKey<Tag>(text, "one")->name, "内");
        const auto tags = AutoParsers::parserArrayWithClassWithKey<Tag>(text, "all");
        QCOMPARE(tags.size(), 2);
        QCOMPARE(tags[0]->uses, 2);

        QTest::failOnWarning(QRegularExpression("."));
        QVERIFY(!COParseTool::parserWithClassWithKey<Tag>("{"));
        QVERIFY(!AutoParsers::parserWithClassWithKey<Tag>({}));
        QTest::ignoreMessage(QtWarningMsg, "json parse failed \r\n");
        QVERIFY(!AutoParsers::parserWithClassWithKey<Tag>("{"));
    }

    void theSecondBaseHasItsOwnKeys()
    {
        Tag tag;
        tag.initWithJson({{"name", "武侠"}, {"uses", 3}});
        QCborMap coder;
        tag.encodeWithCoder(coder);
        QCOMPARE(coder.value(QString("co_name")), "武侠");

        Tag restored;
        restored.initWithCoder(coder);
        QCOMPARE(restored.description(), "Tag [name=武侠,uses=3]");
    }

    void eachSaveReplacesTheClassArchive()
    {
        Tag tag;
        tag.name = "武侠";
        QVERIFY(ClassArchive<Tag>::saveArchiverOne(tag));
        QCOMPARE(ClassArchive<Tag>::getArchiverOne().value().name, "武侠");
        QVERIFY(ClassArchive<Tag>::saveArchiverArray({tag, tag}));
        QCOMPARE(ClassArchive<Tag>::getArchiverArray().value().size(), 2);
        QVERIFY(!ClassArchive<Tag>::getArchiverOne());
    }
};

QL_TEST(RecordUtilitiesTest)
#include "RecordUtilitiesTest.moc"
