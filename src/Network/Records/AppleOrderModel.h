#pragma once

#include "Foundation/Record/BaseObject.h"

namespace ql {

/// The receipt of an in-app purchase, which is kept until the content server has accepted it.
class AppleOrderModel : public BaseObject
{
    QL_RECORD(BaseObject)

public:
    QString transactionIdentifier;
    QString productIdentifier;
    /// The store's receipt in Base64, not escaped.
    QString base64Reception;
};

} // namespace ql
