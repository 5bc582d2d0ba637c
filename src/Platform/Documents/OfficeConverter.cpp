#include "Platform/Documents/OfficeConverter.h"

#include "Platform/Core/Home.h"
#include "Platform/Core/Queues.h"
#include "Platform/Documents/OfficeKind.h"
#include "Platform/Documents/PdfDocument.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>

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

/// How LibreOffice is told to read a kind of document. Left to guess, it reads a file that it
/// cannot place as plain text, and a damaged spreadsheet would show as pages of raw bytes; so it
/// is always given the import filter of one kind, with a copy named for that kind.
struct Reading
{
    QString filter;
    QString extension;
};

std::optional<Reading> readingOf(OfficeKind kind)
{
    switch (kind) {
    case OfficeKind::WordBinary:
        return Reading{"MS Word 97", "doc"};
    case OfficeKind::WordXml:
        return Reading{"MS Word 2007 XML", "docx"};
    case OfficeKind::RichText:
        return Reading{"Rich Text Format", "rtf"};
    case OfficeKind::SpreadsheetBinary:
        return Reading{"MS Excel 97", "xls"};
    case OfficeKind::SpreadsheetXml:
        return Reading{"Calc MS Excel 2007 XML", "xlsx"};
    case OfficeKind::PresentationBinary:
        return Reading{"MS PowerPoint 97", "ppt"};
    case OfficeKind::PresentationXml:
        return Reading{"Impress MS PowerPoint 2007 XML", "pptx"};
    case OfficeKind::Unknown:
        break;
    }
    return std::nullopt;
}

/// The kind that the document's content holds, since files are often named for another office
/// kind than theirs; where the content tells none, the kind that its extension names.
OfficeKind kindOfDocument(const QFileInfo &document)
{
    QFile file(document.absoluteFilePath());
    if (file.open(QIODevice::ReadOnly) && file.size() > 0) {
        if (const uchar *mapped = file.map(0, file.size())) {
            const QByteArrayView bytes(mapped, file.size());
            if (const OfficeKind kind = officeKindOfContent(bytes); kind != OfficeKind::Unknown)
                return kind;
        }
    }
    return officeKindOfExtension(document.suffix().toLower());
}

QString folder()
{
    return Home::caches() + "/Office";
}

/// One name for each version of a document and each way of reading it, so that a PDF made by
/// another reading of the same file is never taken for this one's.
QString cachedPdfPath(const QFileInfo &document, const Reading &reading)
{
    const QByteArray key = document.absoluteFilePath().toUtf8() + '\n'
                           + QByteArray::number(document.size()) + '\n'
                           + QByteArray::number(document.lastModified().toMSecsSinceEpoch()) + '\n'
                           + reading.filter.toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
    return folder() + '/' + QString::fromLatin1(digest) + ".pdf";
}

/// LibreOffice takes a document for its own when the document's name begins with a dash, and one
/// profile cannot serve two runs; both are avoided by giving it a copy under a plain name.
Result<QString> runConversion(const QString &document, const Reading &reading,
                              const QString &target)
{
    const QString soffice = program();
    if (soffice.isEmpty())
        return Failure{"LibreOffice is not installed"};
    QTemporaryDir work(folder() + "/work-XXXXXX");
    if (!work.isValid())
        return Failure{"No room to convert the document"};
    const QString input = work.filePath("document." + reading.extension);
    if (!QFile::copy(document, input))
        return Failure{"The document cannot be read"};

    QProcess office;
    office.setProgram(soffice);
    office.setArguments({
        "-env:UserInstallation=" + QUrl::fromLocalFile(folder() + "/profile").toString(),
        "--headless",
        "--norestore",
        "--nolockcheck",
        "--infilter=" + reading.filter,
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
    const std::optional<Reading> reading = readingOf(kindOfDocument(info));
    if (!reading)
        return Failure{"Not an office document"};
    const QString target = cachedPdfPath(info, *reading);
    if (QFileInfo(target).size() > 0)
        return target;
    static QMutex oneAtATime;
    const QMutexLocker locker(&oneAtATime);
    if (QFileInfo(target).size() > 0)
        return target;
    QDir().mkpath(folder());
    return runConversion(document, *reading, target);
}

void convertInBackground(const QString &document, const QObject *receiver,
                         std::function<void(Result<QString>)> done)
{
    WorkQueue::background().run(
        receiver, [document] { return convertToPdf(document); }, std::move(done));
}

} // namespace ql::OfficeConverter
