/*
 * Describes a server shelf entry to the record layer, tying each field's name to its member; the
 * description is built on the first call and shared by all later ones.
 */
#include "Foundation/Online/OnlineBookInfo.h"

#include "Foundation/Record/Fields.h"

namespace ql {

const RecordType &OnlineBookInfo::staticRecordType()
{
    // The string beside each member is spelled separately from it, so renaming a member leaves the
    // record's field name as it was, while changing the string changes that name. A member without
    // a row here stays unknown to the description.
    static const RecordType type =
        describeRecord<OnlineBookInfo>("OnlineBookInfo", {
                                                             field<&OnlineBookInfo::bsid>("bsid"),
                                                             field<&OnlineBookInfo::bkid>("bkid"),
                                                             field<&OnlineBookInfo::bn>("bn"),
                                                             field<&OnlineBookInfo::fm>("fm"),
                                                             field<&OnlineBookInfo::lrt>("lrt"),
                                                             field<&OnlineBookInfo::lvut>("lvut"),
                                                             field<&OnlineBookInfo::lrbk>("lrbk"),
                                                             field<&OnlineBookInfo::lrc>("lrc"),
                                                             field<&OnlineBookInfo::lrp>("lrp"),
                                                             field<&OnlineBookInfo::lrpt>("lrpt"),
                                                             field<&OnlineBookInfo::obt>("obt"),
                                                         });
    return type;
}

} // namespace ql
