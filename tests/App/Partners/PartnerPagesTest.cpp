#include "App/Partners/PartnerSupport.h"
#include "App/Support/Application.h"
#include "App/TabBar/TabBarVC.h"
#include "Foundation/Books/Book.h"
#include "Foundation/Config/Config.h"
#include "LocalServer/Partners/PartnerBooks.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Partners/HeRead/HeReadMenus.h"
#include "Partners/Pages/WebVCForThirdStackRoom.h"
#include "Platform/Ui/NavigationController.h"
#include "Reader/Host/BookReaderVC.h"
#include "Support/Test.h"
#include "Support/Toasts.h"
#include "Support/Ui.h"
#include "Support/Web.h"

#include <QDir>

using namespace ql;
using namespace ql::test;

class PartnerPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { Config::setForThisRun("carrierName", {}); }

    /// The service's own pages bind the phone and order the chapter; then the chapter reads.
    void bindsAndBuysThroughTheWoReadPages()
    {
        Config::setForThisRun("carrierName", QStringLiteral("中国联通"));
        Application app;
        ToastLog toasts;
        open(app, partnerBook(2001, BookSourceType::WoRead), 3);
        QVERIFY(waitForPageText("确认绑定"));
        settle();
        QVERIFY(clickPageText("确认绑定"));
        QVERIFY(waitForPageText("确认订购"));
        settle();
        QVERIFY(clickPageText("确认订购"));
        QVERIFY(waitUntil([] { return !find<WebVCForThirdStackRoom>(); }));
        const QString opening = openingOf(server::woReadBook("W100001"), 4);
        QVERIFY2(waitUntil([&] { return showsPage(BookPageType::Content, opening); }),
                 qPrintable(opening));
        QVERIFY(toasts.texts.isEmpty());
    }
};

QL_TEST(PartnerPagesTest)
#include "PartnerPagesTest.moc"
