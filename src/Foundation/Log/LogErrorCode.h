#pragma once

#include <QString>

namespace ql {

/// What the error log can record. Codes below 2101 are public errors, those up to 3100 book errors.
enum class LogErrorCode {
    ShelfCopyrightMissing = 1101,
    GuestLoginFailed = 1201,
    ThirdPartyLoginFailed = 1202,
    RequestFailed = 1301,
    CopyrightMissing = 2101,
    CategoryMissing = 2102,
    WholeDownloadFlagWrong = 2103,
    ChapterCountMissing = 2104,
    ChapterCountWrong = 2105,
    PartnerIdMissing = 2106,
    MoreChaptersCachedThanOnline = 2201,
    SinglePurchaseKeyMissing = 2301,
    SinglePurchaseAnswerWrong = 2302,
    BatchPurchaseKeyMissing = 2303,
    BatchPurchaseAnswerWrong = 2304,
    ChapterAddressFailed = 2401,
    ChapterEmpty = 2402,
    WoReadChapterFailed = 2501,
    WoReadBookWithdrawn = 2502,
    HeReadContentEmpty = 2601,
    HeReadBookWithdrawn = 2602,
    Crash = 3101,
};

namespace LogErrorTypeTable {

/// The text that the log service knows the code by; null for a number that is no code.
QString typeOf(LogErrorCode code);

} // namespace LogErrorTypeTable

} // namespace ql
