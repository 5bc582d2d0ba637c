#pragma once

#include "Foundation/Record/BaseObject.h"

namespace ql {

/// The progress of one whole-file download.
class FileDownloadInfo : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// Chapter::downloadId() of the chapter that is the file.
    QString downloadId;
    /// From 0 to 1.
    double percentRate = 0;
};

using FileDownloadInfoPtr = std::shared_ptr<FileDownloadInfo>;

} // namespace ql
