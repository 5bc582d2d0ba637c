#include "Network/Records/FeedBackInfo.h"

#include "Foundation/Record/Fields.h"

namespace ql {

const RecordType &FeedBackInfo::staticRecordType()
{
    static const RecordType type = describeRecord<FeedBackInfo>(
        "FeedBackInfo", {
                            field<&FeedBackInfo::uid>("uid").fromJsonKey("id"),
                            field<&FeedBackInfo::nvContent>("nvContent"),
                            field<&FeedBackInfo::nvReply>("nvReply"),
                            field<&FeedBackInfo::dCreateDate>("dCreateDate"),
                            field<&FeedBackInfo::dRepDate>("dRepDate"),
                            field<&FeedBackInfo::isReply>("isReply"),
                        });
    return type;
}

} // namespace ql
