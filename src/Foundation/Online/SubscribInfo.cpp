/*
 * Describes the answer to the record layer, with ifl and ifld as ordinary fields and userInfo, a
 * variant of one key or several chapters, as ignored.
 */
#include "Foundation/Online/SubscribInfo.h"

#include "Foundation/Record/Fields.h"

namespace ql {

const RecordType &SubscribInfo::staticRecordType()
{
    static const RecordType type = describeRecord<SubscribInfo>(
        "SubscribInfo", {
                            ignoredField<&SubscribInfo::userInfo>("userInfo"),
                            field<&SubscribInfo::ifl>("ifl"),
                            field<&SubscribInfo::ifld>("ifld"),
                        });
    return type;
}

} // namespace ql
