/*
 * Turns the tables of a QEB record into readable chapters. handleQebBookContent() inflates each
 * segment into a file of its own and then builds chapters whose ranges count bytes of the whole
 * text. chapterTextSource() maps such a range back to pieces of those files, and the function it
 * returns reads, joins and decodes them when it runs.
 */
#include "LocalBooks/Qeb/QebBook.h"

#include "Foundation/Config/AppSetting.h"
#include "Foundation/Record/Fields.h"
#include "Foundation/Text/BookText.h"
#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Tagged/TaggedFormat.h"

#include <QDir>
#include <QFile>

namespace ql {

using namespace TaggedFormat;

namespace {

// The range counts from the start of this segment's file, not of the whole text.
struct FilePart
{
    QString path;
    TextRange bytes;
};

/// The bytes are joined before they are decoded, since a character may lie across a border.
/// Nothing when a segment did not inflate: a chapter that lacks part of its text cannot be shown.
std::optional<QString> joinedText(const QList<FilePart> &parts)
{
    QByteArray bytes;
    for (const FilePart &part : parts) {
        QFile file(part.path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        bytes += file.readAll().mid(part.bytes.location, part.bytes.length);
    }
    return stringWithData(bytes);
}

} // namespace

const RecordType &QebBook::staticRecordType()
{
    static const RecordType type = describeRecord<QebBook>(
        "QebBook", {
                       field<&QebBook::year>("year"),
                       field<&QebBook::month>("month"),
                       field<&QebBook::day>("day"),
                       field<&QebBook::gender>("gender"),
                       field<&QebBook::publisher>("publisher"),
                       field<&QebBook::vendor>("vendor"),
                       field<&QebBook::zipSegments>("zipSegments").neverFromJson(),
                       field<&QebBook::coverData>("coverData").neverFromJson(),
                       field<&QebBook::chapterOffs>("chapterOffs").neverFromJson(),
                       field<&QebBook::chapterTitles>("chapterTitles").neverFromJson(),
                       field<&QebBook::contentLength>("contentLength").neverFromJson(),
                   });
    return type;
}

Status QebBook::handleQebBookContent()
{
    // Cleared first, so that a failure on a repeated run leaves no chapters from the run before.
    chapters = {};
    if (chapterOffs.isEmpty() || chapterOffs.size() != chapterTitles.size() || contentLength <= 0)
        return Failure{"QEB: the file has no usable chapter table"};
    if (Status inflated = inflateSegments(); !inflated)
        return inflated;

    writeCover();
    setChaptersFromTable(*this, chapterTitles, chapterOffs, contentLength);
    return success;
}

Status QebBook::inflateSegments() const
{
    if (!QDir().mkpath(tempPath()))
        return Failure{"QEB: cannot make the folder beside " + localFilePath()};

    // An unreadable file gives empty bytes here; then no segment inflates and the method ends in
    // the failure for missing text.
    const QByteArray file = readFile(localFilePath());
    bool hasText = false;
    for (qsizetype index = 0; index < zipSegments.size(); ++index) {
        const QebBookZipSegmentInfo &segment = zipSegments[index];
        // A damaged segment costs the book only its own text.
        const auto text = uncompressZippedData(file.mid(segment.filePos, segment.zipLength));
        if (!text) {
            // A file left by an earlier run would be read as this segment's text. With it gone,
            // joinedText() gives nothing for a chapter that needs the segment.
            QFile::remove(filePathOfZipSegmentIndex(index));
            continue;
        }
        if (!writeFile(filePathOfZipSegmentIndex(index), *text))
            return Failure{"QEB: cannot write the text of " + localFilePath()};
        hasText = hasText || hasVisibleText(*text);
    }
    if (!hasText)
        return Failure{"QEB: the file holds no text"};
    return success;
}

void QebBook::writeCover()
{
    const QString path = childPath(tempPath(), "cover");
    // A cover that cannot be written does not fail the import; the path is set only once the file
    // exists.
    if (!coverData.isEmpty() && writeFile(path, coverData))
        setLocalFileCoverImagePath(path);
}

QString QebBook::contentOfChapterIndex(qsizetype chapterIndex) const
{
    return chapterTextSource(chapterIndex)();
}

ChapterTextSource QebBook::chapterTextSource(qsizetype chapterIndex) const
{
    const ChapterPtr chapter = chapters.value(chapterIndex);
    if (!chapter)
        return [] { return QString(); };

    const TextRange wanted{chapter->untrimStartCharacterIndex, chapter->untrimCharacterCount};
    QList<FilePart> parts;
    for (qsizetype index = 0; index < zipSegments.size(); ++index) {
        const QebBookZipSegmentInfo &segment = zipSegments[index];
        // A chapter at 30000 with 10000 bytes meets segment 0 in 30000 to 32768 and segment 1 in
        // 32768 to 40000. Less each segment's start, that is 2768 bytes from 30000 in the first
        // file and 7232 from 0 in the second.
        TextRange range = wanted.intersected({segment.txtPosBegin, segment.txtLength});
        range.location -= segment.txtPosBegin;
        if (!range.isEmpty())
            parts.append({filePathOfZipSegmentIndex(index), range});
    }

    // The function holds copies of the paths, ranges and language, so it does not touch the book
    // when it runs, and a later change of language does not reach it.
    return [parts, language = AppSetting::sharedAppSetting().appLanguage()] {
        const std::optional<QString> text = joinedText(parts);
        return text ? STTransformer::inScript(trimmedStringForQuillane(*text), language)
                    : QString();
    };
}

QString QebBook::tempPath() const
{
    return pathWithoutExtension(localFilePath());
}

QString QebBook::filePathOfZipSegmentIndex(qsizetype index) const
{
    // Writing and reading both take the name from here, so index 3 is zipsegment_3.txt for both.
    return childPath(tempPath(), QString("zipsegment_%1.txt").arg(index));
}

} // namespace ql
