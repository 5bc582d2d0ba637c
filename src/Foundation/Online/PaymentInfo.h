#pragma once

#include "Foundation/Record/BaseObject.h"

namespace ql {

/// The reduction for buying several chapters at once.
class BatchDiscount : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// From this many chapters on, `rate` percent of the price is due.
    qint64 rgc = 0;
    qint64 rate = 100;
};

class ChapterPrice : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    qint64 vid = 0;
    qint64 oid = 0;
    QString vn;
    /// In coins.
    qint64 price = 0;
};

/// What a book or a run of chapters costs, and what the user can spend.
class PaymentInfo : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// The whole book is paid for already.
    bool hasPayed = false;
    /// In coins.
    qint64 price = 0;
    qint64 balance = 0;
    QList<BatchDiscount> bddr;
    QList<ChapterPrice> vs;

    /// As in Book.
    bool ifl = false;
    QString ifld;
    qint64 ivippay = 0;
    qint64 iamtpay = 0;

    /// Sent back with the purchase.
    QString pmd, pst, pmid, upmid;
};

using PaymentInfoPtr = std::shared_ptr<PaymentInfo>;

} // namespace ql
