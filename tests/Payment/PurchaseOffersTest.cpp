/*
 * Checks which offers offersOf derives from a quote, without a server or a screen. Quotes are
 * built by hand and the offers turned into short strings, so a data row states what it expects in
 * readable form and a failure prints it that way.
 */
#include "Foundation/Online/PaymentInfo.h"
#include "Payment/ChapterPurchase.h"
#include "Support/Test.h"

using namespace ql;

namespace {

/// A quote for chapters of ten coins each, or for 99 coins without chapters.
PaymentInfo quoteOf(qsizetype chapters, std::optional<BatchDiscount> discount = {})
{
    // The price covers the whole quote and vs its parts: five chapters give 50 and five entries of
    // 10, with oid 1 to 5 and vid 101 to 105. For zero chapters the loop adds nothing and the
    // price alone carries the sum.
    PaymentInfo quote;
    quote.price = chapters == 0 ? 99 : chapters * 10;
    for (qsizetype i = 1; i <= chapters; ++i) {
        ChapterPrice price;
        price.vid = 100 + i;
        price.oid = i;
        price.vn = QString("第%1章").arg(i);
        price.price = 10;
        quote.vs.append(price);
    }
    if (discount)
        quote.bddr.append(*discount);
    return quote;
}

BatchDiscount discountFrom(qint64 rgc, qint64 rate)
{
    // The discount holds from rgc chapters on, and rate is the percentage still to pay, not the
    // part taken off.
    BatchDiscount discount;
    discount.rgc = rgc;
    discount.rate = rate;
    return discount;
}

/// "count×full@percent", with "whole" for an offer of the book itself.
QStringList describe(const QList<PurchaseOffer> &offers)
{
    // The full price is the sum before the discount: three chapters at 80 percent read 3×30@80,
    // not 3×24@80.
    QStringList lines;
    for (const PurchaseOffer &offer : offers) {
        lines.append(QString("%1×%2@%3%4")
                         .arg(offer.chapterCount)
                         .arg(offer.fullPrice)
                         .arg(offer.percentDue)
                         .arg(offer.isWholeBook ? " whole" : ""));
    }
    return lines;
}

} // namespace

class PurchaseOffersTest : public QObject
{
    Q_OBJECT

private slots:
    void offersWhatTheQuoteCovers_data()
    {
        QTest::addColumn<int>("chapters");
        QTest::addColumn<bool>("isDiscounted");
        QTest::addColumn<bool>("isWholeBook");
        QTest::addColumn<QStringList>("offers");

        QTest::newRow("one chapter") << 1 << false << false << QStringList{"1×10@100"};
        // One chapter, the three at which the discount starts, and all five. A single chapter is
        // below three and stays at 100 percent.
        QTest::newRow("chapters with a batch discount")
            << 5 << true << false << QStringList{"1×10@100", "3×30@80", "5×50@80"};
        QTest::newRow("a whole book in one part")
            << 1 << false << true << QStringList{"1×10@100 whole"};
        // A whole book gives one offer for all its parts and no smaller ones, but the discount
        // still applies to it.
        QTest::newRow("a whole book in parts, discounted")
            << 5 << true << true << QStringList{"5×50@80 whole"};
        // Without parts the count is 0, and the price can come only from the quote itself.
        QTest::newRow("a whole book priced without parts")
            << 0 << false << true << QStringList{"0×99@100 whole"};
    }

    void offersWhatTheQuoteCovers()
    {
        QFETCH(int, chapters);
        QFETCH(bool, isDiscounted);
        QFETCH(bool, isWholeBook);
        QFETCH(QStringList, offers);
        const PaymentInfo quote =
            quoteOf(chapters, isDiscounted ? std::optional(discountFrom(3, 80)) : std::nullopt);
        const QuoteScope scope = isWholeBook ? QuoteScope::WholeBook : QuoteScope::Chapters;
        QCOMPARE(describe(offersOf(quote, scope)), offers);
    }
};

QL_TEST(PurchaseOffersTest)
#include "PurchaseOffersTest.moc"
