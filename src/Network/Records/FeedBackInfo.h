#pragma once

#include "Foundation/Record/BaseObject.h"

namespace ql {

/// A feedback message and the support desk's reply.
class FeedBackInfo : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// The message's id.
    QString uid;
    QString nvContent;
    QString nvReply;
    /// When each was written, in the server's words.
    QString dCreateDate;
    QString dRepDate;
    bool isReply = false;
};

using FeedBackInfoPtr = std::shared_ptr<FeedBackInfo>;

} // namespace ql
