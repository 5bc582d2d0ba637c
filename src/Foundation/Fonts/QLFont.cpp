/*
 * Describes a font entry and finds its files on the disk. For a service font, originFontFilePath()
 * names the zip package, fontFilePath() looks in the folder of the same name without ".zip", and
 * isFontDownloaded() tests for the package. Fonts from other sources have no such path and count
 * as downloaded.
 */
#include "Foundation/Fonts/QLFont.h"

#include "Foundation/Files/FileDefine.h"
#include "Foundation/Record/Fields.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace ql {

namespace {

// Two missing names do not match, so entries without names are not taken for one font.
bool isSameName(const QString &one, const QString &other)
{
    return !one.isEmpty() && one == other;
}

bool hasFontExtension(const QString &path)
{
    return QStringList{"ttf", "otf", "ttc"}.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

} // namespace

const RecordType &QLFont::staticRecordType()
{
    static const RecordType type = describeRecord<QLFont>(
        "QLFont", {
                      field<&QLFont::fontNo>("fontNo"),
                      field<&QLFont::fullName>("fullName"),
                      field<&QLFont::postScriptName>("postScriptName"),
                      field<&QLFont::displayName>("displayName"),
                      field<&QLFont::fontSource>("fontSource"),
                      field<&QLFont::fontDownloadPath>("fontDownloadPath"),
                      field<&QLFont::fontPreviewUrlInDayMode>("fontPreviewUrlInDayMode"),
                      field<&QLFont::fontPreviewUrlInNightMode>("fontPreviewUrlInNightMode"),
                  });
    return type;
}

QString QLFont::originFontFilePath() const
{
    const QString folder = FileDefine::quillaneLibraryDirectory() + "/Font";
    if (fontSource != FontSource::Service || !QDir().mkpath(folder))
        return {};
    // The number becomes part of a file name, so one that holds a "/" gives null here and the font
    // counts as not downloaded.
    return childPath(folder, "yiziyun_" + fontNo + ".zip");
}

QString QLFont::fontFilePath() const
{
    const QString folder = pathWithoutExtension(originFontFilePath());
    if (folder.isEmpty())
        return {};

    QStringList files;
    for (QDirIterator entries(folder, QDir::Files, QDirIterator::Subdirectories);
         entries.hasNext();)
        files.append(entries.next());
    // The iterator promises no order, so sorting makes the choice below the same each time.
    files.sort();

    // A package may hold a licence or a picture that sorts after its font.
    const auto font = std::find_if(files.crbegin(), files.crend(), hasFontExtension);
    // The search runs from the end: of "a.ttf", "b.otf" and "licence.txt" it picks "b.otf". With
    // no font extension among them the last file is returned, and for an empty list value() gets
    // index -1 and gives null.
    return font != files.crend() ? *font : files.value(files.size() - 1);
}

bool QLFont::isFontDownloaded() const
{
    return fontSource != FontSource::Service || QFileInfo::exists(originFontFilePath());
}

bool QLFont::isFontUsing(const QString &fontFamily) const
{
    // An empty setting stands for the system font, which has no display name to compare.
    return fontFamily.isEmpty() ? fontSource == FontSource::System : fontFamily == displayName;
}

bool QLFont::isEqual(const QLFont &other) const
{
    if (this == &other)
        return true;
    // This entry's source decides which names count: a service font goes by its number alone,
    // others need both font names to match.
    if (fontSource == FontSource::Service)
        return isSameName(fontNo, other.fontNo);
    return isSameName(fullName, other.fullName) && isSameName(postScriptName, other.postScriptName);
}

} // namespace ql
