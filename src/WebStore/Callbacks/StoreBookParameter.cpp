/*
 * Turns the raw parameter text of a store link into a Book. The "rdt" value is picked out,
 * percent-decoded and parsed, and the first record is copied key by key through fixed lists into a
 * new JSON object, from which the book is filled. Malformed input ends as an empty record at one
 * of these steps, and an empty record has no usable id, so the result is null.
 */
#include "WebStore/Callbacks/StoreBookParameter.h"

#include "OnlineBooks/Partner/ThirdStackBook.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace ql {

namespace {

/// What the store says of a book and of a chapter. Everything else is the device's.
const QStringList bookKeys{"bn",      "au",
                           "sm",      "fm",
                           "bton",    "es",
                           "cprs",    "isc",
                           "iswr",    "ivippay",
                           "iamtpay", "vct",
                           "vid",     "vn",
                           "vlut",    "dput",
                           "ifl",     "ifld",
                           "heid",    "woid",
                           "cheid",   "cwoid",
                           "cwochid", "chargeType",
                           "price",   "beginChapterToPay"};
const QStringList chapterKeys{"vid", "vn", "isc", "ws", "ivippay", "iamtpay"};

/// A whole number, also when written as text.
std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    // toInteger() falls back to 0 for a fraction, so 2.5 is compared with 0 and refused, while 7.0
    // passes as 7.
    if (value.isDouble() && value.toDouble() == double(value.toInteger()))
        return value.toInteger();
    // Eighteen digits stay below the qint64 limit of about 9.2e18, so the conversion cannot
    // overflow. A sign is not accepted in text.
    static const QRegularExpression digits("^[0-9]{1,18}$");
    if (value.isString() && digits.match(value.toString()).hasMatch())
        return value.toString().toLongLong();
    return std::nullopt;
}

bool isPlainExtension(const QJsonValue &value)
{
    static const QRegularExpression lettersAndDigits("^[A-Za-z0-9]{1,8}$");
    return value.isString() && lettersAndDigits.match(value.toString()).hasMatch();
}

/// The keys, plus the numbers and the extension that pass.
QJsonObject storeFields(const QJsonObject &given, const QStringList &keys)
{
    QJsonObject taken;
    for (const QString &key : keys) {
        if (given.contains(key))
            taken[key] = given[key];
    }
    if (const auto oid = wholeNumber(given["oid"]))
        taken["oid"] = *oid;
    if (isPlainExtension(given["ext"]))
        taken["ext"] = given["ext"];
    return taken;
}

QJsonArray storeChapters(const QJsonValue &given, qint64 bookId)
{
    QJsonArray chapters;
    for (const QJsonValue &value : given.toArray()) {
        QJsonObject chapter = storeFields(value.toObject(), chapterKeys);
        // "oid" is not in chapterKeys, so it is present only if it passed as a whole number. A
        // chapter lacking it or a numeric "vid" is dropped, and the rest are kept.
        if (!chapter.contains("oid") || !wholeNumber(chapter["vid"]))
            continue;
        chapter["bid"] = bookId;
        chapters.append(chapter);
    }
    return chapters;
}

QJsonObject firstRecord(const QString &rdt)
{
    const QByteArray json = QUrl::fromPercentEncoding(rdt.toUtf8()).toUtf8();
    // The brackets make the text an array whatever it holds. Text that does not parse gives an
    // empty array, whose at(0) is undefined and becomes an empty object.
    const QJsonValue answer = QJsonDocument::fromJson("[" + json + "]").array().at(0);
    return answer.toObject()["dt"].toArray().at(0).toObject();
}

QString rdtOf(const QString &parameters)
{
    QString rdt;
    // Splitting comes before decoding, so an encoded "&" or "=" inside the value does not cut it.
    // If "rdt" occurs twice, the last one wins.
    for (const QString &pair : parameters.split('&')) {
        const QStringList pieces = pair.split('=');
        if (pieces.size() >= 2 && pieces[0] == "rdt")
            rdt = pieces[1];
    }
    return rdt;
}

} // namespace

BookPtr storeBookOfParameters(const QString &parameters)
{
    const QJsonObject record = firstRecord(rdtOf(parameters));
    const std::optional<qint64> bookId = wholeNumber(record["bid"]);
    if (!bookId || *bookId <= 0)
        return nullptr;

    QJsonObject fields = storeFields(record, bookKeys);
    fields["bid"] = *bookId;
    if (record.contains("vs"))
        fields["vs"] = storeChapters(record["vs"], *bookId);

    auto book = std::make_shared<Book>();
    book->initWithJson(fields);
    // The source is worked out from the filled book, so this has to follow initWithJson.
    book->bookSource = defaultBookSource(*book);
    return book;
}

} // namespace ql
