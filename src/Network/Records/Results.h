#pragma once

#include "Network/NetworkResult.h"

#include <QJsonValue>
#include <QStringList>

#include <memory>

namespace ql {

class Adv;
class Book;
class Chapter;
class FeedBackInfo;
class Hotbook;
class OnlineBookInfo;
class PaymentInfo;
class SubscribInfo;
class User;

template<typename Record>
using Records = QList<std::shared_ptr<Record>>;

template<typename Record>
using RecordResult = NetworkResultOf<std::shared_ptr<Record>>;

template<typename Record>
using ListResult = NetworkResultOf<Records<Record>>;

/// The answer to "may I read these chapters?". At most one of the two is there.
struct ChapterAccess
{
    /// Nothing is left to pay.
    std::shared_ptr<SubscribInfo> subscribInfo;
    /// This is.
    std::shared_ptr<PaymentInfo> paymentInfo;
};

using ChapterAccessResult = NetworkResultOf<ChapterAccess>;

/// The answer to a purchase with coins.
struct ChapterPurchaseAnswer
{
    /// What was obtained, each paid chapter with its key; empty when the purchase was refused.
    Records<const Chapter> chapters;
    /// When the server would not charge the quote that the purchase named, for it no longer
    /// holds, the quote that holds now.
    std::shared_ptr<PaymentInfo> quote;
};

using ChapterPurchaseResult = NetworkResultOf<ChapterPurchaseAnswer>;
using TextResult = NetworkResultOf<QString>;
using TextListResult = NetworkResultOf<QStringList>;

/// The first element of "dt".
using ObjectResult = NetworkResultOf<QJsonObject>;

/// "dt" as it came.
using ContentResult = NetworkResultOf<QJsonValue>;

} // namespace ql
