/*
 * Maps one entry of a partner's chapter list onto the fields of Chapter, reading members through
 * helpers because the partners change between text and number.
 */
#include "OnlineBooks/Partner/PartnerChapters.h"

#include "Foundation/Record/Fields.h"
#include "Network/Answer.h"

#include <QJsonObject>

namespace ql {

const RecordType &WoReadChapter::staticRecordType()
{
    static const RecordType type = describeRecord<WoReadChapter>(
        "WoReadChapter", {
                             field<&WoReadChapter::chapterAllIndex>("chapterAllIndex"),
                             field<&WoReadChapter::volumeAllIndex>("volumeAllIndex"),
                         });
    return type;
}

void WoReadChapter::initWithJsonWithBeginChapterIndex(const QJsonObject &json,
                                                      qsizetype firstPaidChapter)
{
    vn = textOfJson(json["chaptertitle"]);
    chapterAllIndex = textOfJson(json["chapterallindex"]);
    volumeAllIndex = textOfJson(json["volumeallindex"]);
    oid = integerOfJson(json["chapterseno"]);
    // Compares the partner's own number, so this must run before a caller renumbers `oid`. With a
    // first paid chapter of 11, chapter 10 is free and chapter 11 is charged.
    isc = *oid >= firstPaidChapter;
}

const RecordType &HeReadChapter::staticRecordType()
{
    static const RecordType type = describeRecord<HeReadChapter>("HeReadChapter", {});
    return type;
}

void HeReadChapter::initWithJson(const QJsonObject &json)
{
    vn = textOfJson(json["chapterName"]);
    vid = integerOfJson(json["cid"]);
    isc = integerOfJson(json["feeType"]) != 0;
}

QString textOfJson(const QJsonValue &value)
{
    // QJsonValue::toString() gives a null string for a number, so a number goes through QVariant:
    // 12 and "12" both end as "12".
    return value.isDouble() ? value.toVariant().toString() : value.toString();
}

} // namespace ql
