#include "App/Support/Application.h"
#include "App/Tour/FormatTour.h"
#include "Platform/Documents/OfficeConverter.h"
#include "Support/Files.h"
#include "Support/Test.h"

using namespace ql;
using namespace ql::test;

/// Office documents take seconds each to convert, so they have a tour of their own, with the files
/// that are broken on purpose.
class DocumentsTourTest : public QObject
{
    Q_OBJECT

private slots:
    void showsEveryOfficeDocumentAndBrokenFileOfTheCorpus()
    {
        QL_REQUIRE_CORPUS();
        Application app;
        QStringList folders{"malformed"};
        if (OfficeConverter::isAvailable())
            folders << "office";
        QString failed;
        QVERIFY2(tourCorpusFolders(app, folders, &failed), qPrintable(failed));
    }
};

QL_TEST(DocumentsTourTest)
#include "DocumentsTourTest.moc"
