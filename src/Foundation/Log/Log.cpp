/*
 * Builds error log records and compares them. logWithMessageTypeErrorCodeBookId() gathers the
 * time, the app version, the machine and the cached user into a new record, masking secrets before
 * they enter it. platformString() translates hardware identifiers through a fixed table, and
 * isEqual() decides when two records tell of the same error.
 */
#include "Foundation/Log/Log.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Device/COAppTool.h"
#include "Foundation/Record/Fields.h"
#include "Foundation/Text/SecretMasking.h"
#include "Platform/Core/Clock.h"
#include "Platform/Device/DeviceInfo.h"

namespace ql {

const RecordType &Log::staticRecordType()
{
    // There is a single static description for the class, and isEqual() relies on that when it
    // compares addresses to tell record types apart.
    static const RecordType type =
        describeRecord<Log>("Log", {
                                       field<&Log::time>("time"),
                                       field<&Log::errorCode>("errorCode"),
                                       field<&Log::type>("type"),
                                       field<&Log::message>("message"),
                                       field<&Log::logID>("logID"),
                                       field<&Log::version>("version"),
                                       field<&Log::systemVersion>("systemVersion"),
                                       field<&Log::phoneModel>("phoneModel"),
                                       field<&Log::userToken>("userToken"),
                                       field<&Log::userUN>("userUN"),
                                       field<&Log::userUNID>("userUNID"),
                                       field<&Log::bookId>("bookId"),
                                   });
    return type;
}

LogPtr Log::logWithMessageTypeErrorCodeBookId(const QString &message, const QString &type,
                                              LogErrorCode code, std::optional<qint64> bookId)
{
    auto log = std::make_shared<Log>();
    log->time = getBeijingTime();
    log->errorCode = code;
    log->type = type;
    // Masking happens as the record is made, so whatever later stores or sends it does not get the
    // raw message.
    log->message = maskSecrets(message);
    // Two records made within the same millisecond get the same number here.
    log->logID = QString::number(Clock::now().toMSecsSinceEpoch());
    log->version = COAppTool::appVersionName();
    log->systemVersion = DeviceInfo::systemVersion();
    log->phoneModel = platformString();
    // Without a book the field stays null rather than "0", and isEqual() then matches the record
    // with nothing but itself.
    if (bookId)
        log->bookId = QString::number(*bookId);
    // With no cached user the three user fields stay null.
    if (const UserPtr user = UserManager2::cachedUser()) {
        // An empty token is copied as it is, so a null one stays null; any other is replaced by
        // the mask and its text does not reach the record.
        log->userToken = user->tk.isEmpty() ? user->tk : kMaskedSecret;
        log->userUN = user->un;
        log->userUNID = user->unId;
    }
    return log;
}

QDateTime Log::getBeijingTime()
{
    constexpr int kBeijingOffsetSeconds = 8 * 3600;
    // The result is still marked as UTC but lies eight hours ahead: 16:30 UTC reads as 00:30 on
    // the next day. It is meant for reading, so don't compare it with real points in time.
    return Clock::now().toUTC().addSecs(kBeijingOffsetSeconds);
}

QString Log::platform()
{
    return DeviceInfo::machine();
}

QString Log::platformString(const QString &identifier)
{
    static const QMap<QString, QString> names{
        {"i386", "Simulator"},
        {"iPad1,1", "iPad"},
        {"iPad2,1", "iPad 2 (WiFi)"},
        {"iPad2,2", "iPad 2 (GSM)"},
        {"iPad2,3", "iPad 2 (CDMA)"},
        {"iPad2,5", "iPad Mini (WiFi)"},
        {"iPad2,6", "iPad Mini (GSM)"},
        {"iPad2,7", "iPad Mini (GSM+CDMA)"},
        {"iPad3,1", "iPad 3 (WiFi)"},
        {"iPad3,2", "iPad 3 (GSM+CDMA)"},
        {"iPad3,3", "iPad 3 (GSM)"},
        {"iPad3,4", "iPad 4 (WiFi)"},
        {"iPad3,5", "iPad 4 (GSM)"},
        {"iPad3,6", "iPad 4 (GSM+CDMA)"},
        {"iPhone1,1", "iPhone 1G"},
        {"iPhone1,2", "iPhone 3G"},
        {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4 (GSM)"},
        {"iPhone3,2", "iPhone 4 (GSM Rev A)"},
        {"iPhone3,3", "iPhone 4 (CDMA)"},
        {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5 (GSM)"},
        {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
        {"iPhone5,3", "iPhone 5c (GSM)"},
        {"iPhone5,4", "iPhone 5c (GSM+CDMA)"},
        {"iPhone6,1", "iPhone 5s (GSM)"},
        {"iPhone6,2", "iPhone 5s (GSM+CDMA)"},
        {"iPhone7,1", "iPhone 6 Plus"},
        {"iPhone7,2", "iPhone 6"},
        {"iPod1,1", "iPod Touch 1G"},
        {"iPod2,1", "iPod Touch 2G"},
        {"iPod3,1", "iPod Touch 3G"},
        {"iPod4,1", "iPod Touch 4G"},
        {"iPod5,1", "iPod Touch 5G"},
        {"x86_64", "Simulator"},
    };
    // An identifier that the table lacks comes back unchanged: "iPhone7,2" gives "iPhone 6", but
    // "iPhone8,1" stays "iPhone8,1".
    return names.value(identifier, identifier);
}

bool Log::isEqual(const Log &other) const
{
    // This test comes first so that a record without a book or version still equals itself.
    if (this == &other)
        return true;
    // Comparing the descriptions' addresses rejects a record of a derived type. A record that
    // lacks its book or version can't be matched by them, so it differs from every other.
    if (&other.recordType() != &staticRecordType() || bookId.isNull() || version.isNull())
        return false;
    // Time, message and type are left out, so an error that recurs in the same book and version
    // counts as the same one even if its text has changed.
    return errorCode == other.errorCode && bookId == other.bookId && version == other.version;
}

} // namespace ql
