#include "Platform/Documents/OfficeConverter.h"

#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"
#include "Platform/Documents/PdfDocument.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace ql::OfficeConverter {

namespace {

constexpr int conversionTimeLimitMs = 120'000;

QString program()
{
    for (const char *name : {"soffice", "libreoffice"}) {
        if (const QString found = QStandardPaths::findExecutable(name); !found.isEmpty())
            return found;
    }
    return {};
}

/// The import filter for each kind of document. Left to guess, LibreOffice reads a file that it
/// cannot place as plain text, and a damaged spreadsheet would show as pages of raw bytes.
QString importFilterFor(const QString &extension)
{
    static const QHash<QString, QString> filters{
        {"doc", "MS Word 97"},       {"docx", "MS Word 2007 XML"},
        {"xls", "MS Excel 97"},      {"xlsx", "Calc MS Excel 2007 XML"},
        {"ppt", "MS PowerPoint 97"}, {"pptx", "Impress MS PowerPoint 2007 XML"},
    };
    return filters.value(extension);
}

QString folder()
{
    return Home::caches() + "/Office";
}

/// One name for each version of a document.
QString cachedPdfPath(const QFileInfo &document)
{
    const QByteArray key = document.absoluteFilePath().toUtf8() + '\n'
                           + QByteArray::number(document.size()) + '\n'
                           + QByteArray::number(document.lastModified().toMSecsSinceEpoch());
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
    return folder() + '/' + QString::fromLatin1(digest) + ".pdf";
}

/// LibreOffice takes a document for its own when the document's name begins with a dash, and one
/// profile cannot serve two runs; both are avoided by giving it a copy under a plain name.
Result<QString> runConversion(const QString &document, const QString &target)
{
    const QString soffice = program();
    if (soffice.isEmpty())
        return Failure{"LibreOffice is not installed"};
    const QString extension = QFileInfo(document).suffix().toLower();
    const QString filter = importFilterFor(extension);
    if (filter.isEmpty())
        return Failure{"Not an office document"};
    QTemporaryDir work(folder() + "/work-XXXXXX");
    if (!work.isValid())
        return Failure{"No room to convert the document"};
    const QString input = work.filePath("document." + extension);
    if (!QFile::copy(document, input))
        return Failure{"The document cannot be read"};

    QProcess office;
    office.setProgram(soffice);
    office.setArguments({
        "-env:UserInstallation=" + QUrl::fromLocalFile(folder() + "/profile").toString(),
        "--headless",
        "--norestore",
        "--nolockcheck",
        "--infilter=" + filter,
        "--convert-to",
        "pdf",
        "--outdir",
        work.path(),
        input,
    });
    office.setProcessChannelMode(QProcess::MergedChannels);
    // Its scratch files stay in the home folder too.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", work.path());
    office.setProcessEnvironment(environment);
    office.start();
    if (!office.waitForFinished(conversionTimeLimitMs)) {
        office.kill();
        office.waitForFinished();
        return Failure{"LibreOffice took too long"};
    }
    // It answers 0 also for a document that it could not read, so only the file tells.
    const QString output = work.filePath("document.pdf");
    if (!PdfDocument::open(output))
        return Failure{"LibreOffice could not read the document"};
    QFile::remove(target);
    if (!QFile::rename(output, target))
        return Failure{"The converted document cannot be kept"};
    return target;
}

} // namespace

bool isAvailable()
{
    return !program().isEmpty();
}

Result<QString> convertToPdf(const QString &document)
{
    const QFileInfo info(document);
    if (!info.isFile())
        return Failure{"The document is missing"};
    const QString target = cachedPdfPath(info);
    if (QFileInfo(target).size() > 0)
        return target;
    static QMutex oneAtATime;
    const QMutexLocker locker(&oneAtATime);
    if (QFileInfo(target).size() > 0)
        return target;
    QDir().mkpath(folder());
    return runConversion(document, target);
}

void convertInBackground(const QString &document, const QObject *receiver,
                         std::function<void(Result<QString>)> done)
{
    WorkQueue::background().run(
        receiver, [document] { return convertToPdf(document); }, std::move(done));
}

} // namespace ql::OfficeConverter
