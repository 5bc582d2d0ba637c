#pragma once

#include "Foundation/Record/BaseObject.h"

namespace ql {

/// A second kind of record, with a coding of its own: only the fields that the record's own class
/// declares take part, each under "co_" and its name.
class COBaseDomain : public BaseObject
{
    QL_RECORD(BaseObject)

public:
    void initWithJson(const QJsonObject &json);
    void encodeWithCoder(QCborMap &coder) const;
    void initWithCoder(const QCborMap &coder);

    /// "Class [name=value,name=value]".
    QString description() const;
};

} // namespace ql
