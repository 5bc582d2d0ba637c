#pragma once

#include "Foundation/Record/BaseObject.h"

namespace ql {

/// An entry of the shelf that the server keeps for the user.
class OnlineBookInfo : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// The ids of the entry and of its book.
    QString bsid;
    QString bkid;
    /// The title and the cover address.
    QString bn;
    QString fm;
    /// The dates of the last reading and of the newest chapter.
    QString lrt;
    QString lvut;
    /// The reading position, as the shelf requests send it.
    QString lrbk, lrc, lrp, lrpt;
    QString obt;
};

using OnlineBookInfoPtr = std::shared_ptr<OnlineBookInfo>;

} // namespace ql
