/*
 * Works out a caught download's details only when they are first read. Each getter looks at its
 * member and, while that is empty or zero, fills it from the download address, the header fields
 * or the clock and keeps the result. The record describes those same members, so a value once
 * found is part of what it holds. The path getters build on the other getters, so reading a path
 * can fill members too.
 */
#include "WebStore/NetSource/NetSourceDownloadItem.h"

#include "Foundation/Files/FileDefine.h"
#include "Foundation/Record/Fields.h"
#include "Platform/Core/Clock.h"

namespace ql {

const RecordType &NetSourceDownloadItem::staticRecordType()
{
    static const RecordType type = describeRecord<NetSourceDownloadItem>(
        "NetSourceDownloadItem",
        {
            field<&NetSourceDownloadItem::m_identifier>("identifier"),
            field<&NetSourceDownloadItem::m_downloadPath>("downloadPath"),
            field<&NetSourceDownloadItem::m_header>("header"),
            field<&NetSourceDownloadItem::m_fileName>("fileName"),
            field<&NetSourceDownloadItem::m_fileExtension>("fileExtension"),
            field<&NetSourceDownloadItem::state>("state"),
            field<&NetSourceDownloadItem::receivedDataLength>("receivedDataLength"),
            field<&NetSourceDownloadItem::m_totalLength>("totalLength"),
        });
    return type;
}

NetSourceDownloadItemPtr
NetSourceDownloadItem::netSourceDownloadItemWithHttpHeaderDownloadUrl(const HttpHeaders &header,
                                                                      const QString &downloadUrl)
{
    auto item = std::make_shared<NetSourceDownloadItem>();
    const QString location = NetSourceDownloadUtil::headerValue(header, "Location");
    item->m_downloadPath = location.isEmpty() ? downloadUrl : location;
    item->m_header = header;
    return item;
}

QString NetSourceDownloadItem::identifier()
{
    // Two items first read within one millisecond get the same number here, so the manager sets an
    // identifier of its own before it stores a new item.
    if (m_identifier.isEmpty())
        m_identifier = QString::number(Clock::now().toMSecsSinceEpoch());
    return m_identifier;
}

QString NetSourceDownloadItem::fileName()
{
    if (m_fileName.isEmpty())
        m_fileName = NetSourceDownloadUtil::fileNameFromUrlHeader(m_downloadPath, m_header);
    // Cleaned on each read, because a name worked out from the link or loaded from the record has
    // not passed through setFileName.
    return NetSourceDownloadUtil::safeFileName(m_fileName);
}

void NetSourceDownloadItem::setFileName(const QString &fileName)
{
    m_fileName = NetSourceDownloadUtil::safeFileName(fileName);
}

QString NetSourceDownloadItem::fileExtension()
{
    if (m_fileExtension.isEmpty())
        m_fileExtension =
            NetSourceDownloadUtil::supportedFileExtensionFromUrlHeader(m_downloadPath, m_header);
    return m_fileExtension;
}

qint64 NetSourceDownloadItem::totalLength()
{
    // Zero stands for an unknown length: a missing or non-numeric Content-Length also gives 0, so
    // the next read tries again.
    if (m_totalLength == 0)
        m_totalLength = NetSourceDownloadUtil::headerValue(m_header, "Content-Length").toLongLong();
    return m_totalLength;
}

QString NetSourceDownloadItem::filePath()
{
    const QString name = fileName();
    if (name.isEmpty())
        return {};
    return childPath(FileDefine::quillaneNetSourceFileDirectory(), name + '.' + fileExtension());
}

QString NetSourceDownloadItem::tmpFilePath()
{
    return childPath(FileDefine::quillaneNetSourceFileDirectory(), identifier() + ".tmp");
}

QString NetSourceDownloadItem::partialFilePath()
{
    return childPath(FileDefine::quillaneNetSourceFileDirectory(), identifier() + ".part");
}

} // namespace ql
