#include "Foundation/Config/AppSetting.h"
#include "Foundation/Text/OBCConvertor.h"
#include "Foundation/Text/STTransformer.h"
#include "Support/Test.h"

using namespace ql;

class ScriptConversionTest : public QObject
{
    Q_OBJECT

private slots:
    void followsTheChosenScript()
    {
        const QString text = "以后在这里准备阅读，余额 5 𠀀";
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::SimplifiedChinese);
        QCOMPARE(localized(text), text);
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::TraditionalChinese);
        QCOMPARE(localized(text), "以後在這裡準備閱讀，餘額 5 𠀀");
    }

    void onlyChapterTextIsConvertedAtAnyLength()
    {
        AppSetting::sharedAppSetting().setAppLanguage(AppLanguage::TraditionalChinese);
        const QString tooLong(20'001, u'书');
        QVERIFY(localized(tooLong) == tooLong);
        QVERIFY(localized(tooLong.chopped(1)) == QString(20'000, u'書'));
        QVERIFY(STTransformer::inScript(tooLong, AppLanguage::TraditionalChinese)
                == QString(20'001, u'書'));
    }

    void theLaterPairWinsAndAnOddUnitIsIgnored()
    {
        QCOMPARE(OBCConvertor(u"髮发發发書").s2t(u"发书書"), "發书書");
    }
};

QL_TEST(ScriptConversionTest)
#include "ScriptConversionTest.moc"
