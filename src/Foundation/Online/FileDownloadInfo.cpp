/*
 * Describes a whole-file download's progress to the record layer, pairing each field name with its
 * member in a table built once, on first use.
 */
#include "Foundation/Online/FileDownloadInfo.h"

#include "Foundation/Record/Fields.h"

namespace ql {

const RecordType &FileDownloadInfo::staticRecordType()
{
    static const RecordType type = describeRecord<FileDownloadInfo>(
        "FileDownloadInfo", {
                                field<&FileDownloadInfo::downloadId>("downloadId"),
                                field<&FileDownloadInfo::percentRate>("percentRate"),
                            });
    return type;
}

} // namespace ql
