/*
 * Describes three linked price records to the record layer: PaymentInfo, which holds the offer for
 * a purchase, and the BatchDiscount and ChapterPrice entries in its lists. Each description is a
 * function-local static, made on the first call, so the returned reference stays valid.
 */
#include "Foundation/Online/PaymentInfo.h"

#include "Foundation/Record/Fields.h"

namespace ql {

const RecordType &BatchDiscount::staticRecordType()
{
    // An entry of rgc 20 and rate 90 leaves 180 coins due of 200 from the twentieth chapter on;
    // the member defaults, 0 and 100, leave the price as it is.
    static const RecordType type =
        describeRecord<BatchDiscount>("BatchDiscount", {
                                                           field<&BatchDiscount::rgc>("rgc"),
                                                           field<&BatchDiscount::rate>("rate"),
                                                       });
    return type;
}

const RecordType &ChapterPrice::staticRecordType()
{
    static const RecordType type =
        describeRecord<ChapterPrice>("ChapterPrice", {
                                                         field<&ChapterPrice::vid>("vid"),
                                                         field<&ChapterPrice::oid>("oid"),
                                                         field<&ChapterPrice::vn>("vn"),
                                                         field<&ChapterPrice::price>("price"),
                                                     });
    return type;
}

const RecordType &PaymentInfo::staticRecordType()
{
    // bddr and vs are lists of records with descriptions of their own, hence the nested mark,
    // which the plain values do without. hasPayed is kept out of what JSON may fill, so an answer
    // cannot switch it on.
    static const RecordType type = describeRecord<PaymentInfo>(
        "PaymentInfo", {
                           field<&PaymentInfo::hasPayed>("hasPayed").neverFromJson(),
                           field<&PaymentInfo::price>("price"),
                           field<&PaymentInfo::balance>("balance"),
                           field<&PaymentInfo::bddr>("bddr").nestedInJson(),
                           field<&PaymentInfo::vs>("vs").nestedInJson(),
                           field<&PaymentInfo::ifl>("ifl"),
                           field<&PaymentInfo::ifld>("ifld"),
                           field<&PaymentInfo::ivippay>("ivippay"),
                           field<&PaymentInfo::iamtpay>("iamtpay"),
                           field<&PaymentInfo::pmd>("pmd"),
                           field<&PaymentInfo::pst>("pst"),
                           field<&PaymentInfo::pmid>("pmid"),
                           field<&PaymentInfo::upmid>("upmid"),
                       });
    return type;
}

} // namespace ql
