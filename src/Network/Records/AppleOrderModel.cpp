#include "Network/Records/AppleOrderModel.h"

#include "Foundation/Record/Fields.h"

namespace ql {

const RecordType &AppleOrderModel::staticRecordType()
{
    static const RecordType type = describeRecord<AppleOrderModel>(
        "AppleOrderModel",
        {
            field<&AppleOrderModel::transactionIdentifier>("transactionIdentifier"),
            field<&AppleOrderModel::productIdentifier>("productIdentifier"),
            field<&AppleOrderModel::base64Reception>("base64Reception"),
        });
    return type;
}

} // namespace ql
