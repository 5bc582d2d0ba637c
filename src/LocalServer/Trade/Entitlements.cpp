#include "LocalServer/Trade/Entitlements.h"

#include "LocalServer/Catalogue/Records.h"
#include "LocalServer/Site.h"

namespace ql::server {

namespace {

struct Discount
{
    qint64 fromChapters;
    qint64 percentDue;
};

constexpr Discount discounts[] = {{10, 90}, {50, 80}};

/// A reader may leave the payment screen open for a while; past this, a purchase is quoted anew.
constexpr int quoteLifetimeSeconds = 24 * 60 * 60;
constexpr char quotePurpose[] = "quote";

qint64 priceOf(const QList<const StoreChapter *> &chapters)
{
    qint64 percentDue = 100;
    for (const Discount &discount : discounts) {
        if (chapters.size() >= discount.fromChapters)
            percentDue = discount.percentDue;
    }
    qint64 total = 0;
    for (const StoreChapter *chapter : chapters)
        total += chapter->price;
    return total * percentDue / 100;
}

QJsonArray discountRecords()
{
    QJsonArray records;
    for (const Discount &discount : discounts)
        records.append(QJsonObject{{"rgc", discount.fromChapters}, {"rate", discount.percentDue}});
    return records;
}

} // namespace

Entitlements::Entitlements(Site &site, const Account &account, const StoreBook &book)
    : m_site(site)
    , m_account(account)
    , m_book(book)
    , m_readsAsVip(account.isVipOn(site.today()) && !book.chargesVip)
    , m_isFreePeriod(book.isFreeOn(site.today()))
{
    const QJsonArray rows = site.database().select(
        "SELECT chapter FROM purchases WHERE account = ? AND book = ?", {account.id, book.id});
    for (const QJsonValue &row : rows)
        m_bought.insert(row["chapter"].toInteger());
}

bool Entitlements::hasBought(const StoreChapter &chapter) const
{
    return m_bought.contains(chapter.number);
}

bool Entitlements::mayRead(const StoreChapter &chapter) const
{
    return chapter.price == 0 || m_readsAsVip || m_isFreePeriod || hasBought(chapter);
}

bool Entitlements::mayRead(Chapters chapters) const
{
    return locked(chapters).isEmpty();
}

QJsonObject Entitlements::keyedRecord(const StoreChapter &chapter) const
{
    QJsonObject record = chapterRecord(m_book, chapter);
    record["vok"] = m_site.signer().digest(
        "chapter key", QString("%1/%2").arg(m_account.id).arg(m_book.chapterId(chapter)));
    addFreePeriod(record, m_site, m_book);
    return record;
}

QJsonObject Entitlements::quote(Chapters chapters) const
{
    const QList<const StoreChapter *> due = locked(chapters);
    QJsonArray prices;
    for (const StoreChapter *chapter : due) {
        prices.append(QJsonObject{{"vid", m_book.chapterId(*chapter)},
                                  {"oid", chapter->number},
                                  {"vn", chapter->title},
                                  {"price", chapter->price}});
    }
    QJsonObject quote{{"price", priceOf(due)},
                      {"balance", m_account.coins},
                      {"vs", prices},
                      {"bddr", discountRecords()},
                      {"ivippay", int(m_book.chargesVip)},
                      {"iamtpay", 1},
                      {"pmd", "amt"}};
    if (!chapters.empty()) {
        const QString named = QString("%1/%2/%3/%4/%5")
                                  .arg(m_account.id)
                                  .arg(m_book.id)
                                  .arg(chapters.front().number)
                                  .arg(chapters.size())
                                  .arg(termsOf(chapters));
        quote["pst"] =
            m_site.signer().seal(quotePurpose, named, m_site.now().addSecs(quoteLifetimeSeconds));
    }
    addFreePeriod(quote, m_site, m_book);
    return quote;
}

Entitlements::QuoteCheck Entitlements::checkQuote(const QString &pst) const
{
    const std::optional<QString> named = m_site.signer().open(quotePurpose, pst, m_site.now());
    const QStringList parts = named ? named->split('/') : QStringList();
    if (parts.size() != 5 || parts[0].toLongLong() != m_account.id
        || parts[1].toLongLong() != m_book.id) {
        return {};
    }
    const Chapters quoted = m_book.run(parts[2].toLongLong(), parts[3].toLongLong());
    return {.quoted = quoted, .holds = !quoted.empty() && termsOf(quoted) == parts[4]};
}

bool Entitlements::buy(Chapters chapters)
{
    const QList<const StoreChapter *> due = locked(chapters);
    const qint64 price = priceOf(due);
    if (price > m_account.coins)
        return false;

    addCoins(m_site, m_account, -price);
    for (const StoreChapter *chapter : due) {
        m_site.database().execute("INSERT INTO purchases VALUES (?, ?, ?)",
                                  {m_account.id, m_book.id, chapter->number});
        m_bought.insert(chapter->number);
    }
    return true;
}

QString Entitlements::termsOf(Chapters chapters) const
{
    QStringList terms;
    for (const StoreChapter *chapter : locked(chapters))
        terms.append(QString("%1:%2").arg(chapter->number).arg(chapter->price));
    for (const Discount &discount : discounts)
        terms.append(QString("%1@%2").arg(discount.fromChapters).arg(discount.percentDue));
    return m_site.signer().digest("quote terms", terms.join(','));
}

QList<const StoreChapter *> Entitlements::locked(Chapters chapters) const
{
    QList<const StoreChapter *> result;
    for (const StoreChapter &chapter : chapters) {
        if (!mayRead(chapter))
            result.append(&chapter);
    }
    return result;
}

} // namespace ql::server
