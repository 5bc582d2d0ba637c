#pragma once

#include "Foundation/Record/BaseObject.h"
#include "WebStore/NetSource/NetSourceDownloadUtil.h"

#include <QMetaType>

#include <memory>

namespace ql {

/// Where a net-source download stands. The numbers are stored.
enum NetSourceDownloadState : quint64 {
    NetSourceDownloadStateDownloading = 0,
    NetSourceDownloadStatePaused = 1,
    /// It was unfinished when the application last ended; it waits for the user like a pause.
    NetSourceDownloadStateInterrupted = 2,
    NetSourceDownloadStateFinished = 3,
    NetSourceDownloadStateFailed = 4,
};

/// One book file caught on the open web and fetched into Library/NetSourceFile. Name, extension
/// and size follow from the address and the probe's header fields the first time they are read.
/// Lists find items by identity; downloads by identifier.
class NetSourceDownloadItem : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// A new item in state 0 for a caught link and its probe's header fields. The download
    /// address is the probe's Location when it has one.
    static std::shared_ptr<NetSourceDownloadItem>
    netSourceDownloadItemWithHttpHeaderDownloadUrl(const HttpHeaders &header,
                                                   const QString &downloadUrl);

    /// Made from the clock the first time it is read while empty; it never changes after.
    QString identifier();
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }

    QString downloadPath() const { return m_downloadPath; }
    const HttpHeaders &header() const { return m_header; }

    /// Always one name that stays in the net-source folder, or empty when none can be found.
    QString fileName();
    void setFileName(const QString &fileName);
    QString fileExtension();

    NetSourceDownloadState state = NetSourceDownloadStateDownloading;
    qint64 receivedDataLength = 0;
    qint64 totalLength();
    void setTotalLength(qint64 length) { m_totalLength = length; }

    /// The finished file; null while the name is not usable.
    QString filePath();
    /// Where the resume data of an unfinished download lies, one for each identifier.
    QString tmpFilePath();
    /// The bytes of an unfinished download, when no resume data names another place.
    QString partialFilePath();

private:
    QString m_identifier;
    QString m_downloadPath;
    HttpHeaders m_header;
    QString m_fileName;
    QString m_fileExtension;
    qint64 m_totalLength = 0;
};

using NetSourceDownloadItemPtr = std::shared_ptr<NetSourceDownloadItem>;

} // namespace ql

Q_DECLARE_METATYPE(ql::NetSourceDownloadItemPtr)
