/*
 * Describes a hot word of the store search to the record layer; the first call builds the
 * description, and later calls return a reference to the same object.
 */
#include "Foundation/Online/Hotbook.h"

#include "Foundation/Record/Fields.h"

namespace ql {

const RecordType &Hotbook::staticRecordType()
{
    static const RecordType type =
        describeRecord<Hotbook>("Hotbook", {
                                               field<&Hotbook::ccu>("ccu"),
                                               field<&Hotbook::kw>("kw"),
                                               field<&Hotbook::pt>("pt"),
                                               field<&Hotbook::oid>("oid"),
                                           });
    return type;
}

} // namespace ql
