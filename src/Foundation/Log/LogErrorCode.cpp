/*
 * Maps each error code to its text through one table, built on the first call and only read
 * afterwards, so calls from several threads need no lock.
 */
#include "Foundation/Log/LogErrorCode.h"

#include <QMap>

namespace ql {

QString LogErrorTypeTable::typeOf(LogErrorCode code)
{
    using enum LogErrorCode;
    static const QMap<LogErrorCode, QString> types{
        {ShelfCopyrightMissing, "云书架版权信息为空"},
        {GuestLoginFailed, "游客登录失败"},
        {ThirdPartyLoginFailed, "第三方登录失败"},
        {RequestFailed, "请求失败"},
        {CopyrightMissing, "版权信息字段为空"},
        {CategoryMissing, "分类字段为空"},
        {WholeDownloadFlagWrong, "是否整本下载字段不准确"},
        {ChapterCountMissing, "最大章节数字段为空"},
        {ChapterCountWrong, "最大章节数字段不准确"},
        {PartnerIdMissing, "第三方书来源字段空（无第三方id）"},
        {MoreChaptersCachedThanOnline, "缓存章节数比线上多"},
        {SinglePurchaseKeyMissing, "单章购买vok为空"},
        {SinglePurchaseAnswerWrong, "单章购买返回数据异常"},
        {BatchPurchaseKeyMissing, "批量购买vok为空"},
        {BatchPurchaseAnswerWrong, "批量购买返回数据异常"},
        {ChapterAddressFailed, "章节下载地址获取失败"},
        {ChapterEmpty, "章节无内容"},
        {WoReadChapterFailed, "沃阅读章节下载错误"},
        {WoReadBookWithdrawn, "沃阅读书已下架"},
        {HeReadContentEmpty, "和阅读内容为空"},
        {HeReadBookWithdrawn, "和阅读书已下架"},
        {Crash, "Crash"},
    };
    // value() gives a default-constructed, hence null, QString for a number outside the table:
    // LogErrorCode(1999) yields null, and LoggerManager then drops the message. A new code
    // therefore needs a row above as well.
    return types.value(code);
}

} // namespace ql
