#pragma once

#include "Account/ThirdLoginSDK/ThirdLoginTypes.h"
#include "Foundation/Books/Book.h"

#include <QImage>
#include <QVariantMap>

namespace ql {

struct QLBottomItem;

/// Shares a book, a passage of a book as a picture card, or what a store page describes: it offers
/// the platforms that this device can use, builds each platform's parameters and tells the outcome.
/// It keeps the last share's content until the next one. Main thread only.
class ShareManager
{
public:
    enum class ShareContentType { Book = 0, BookPassage = 1, WebContent = 2 };

    static ShareManager &sharedManager();

    void shareBook(const BookPtr &book);
    void shareImageShareContentBook(const QImage &picture, const QString &text,
                                    const BookPtr &book);
    /// `parameters` is the store page's "title=…&content=…&imgurl=…&shareurl=…&actionid=…".
    void shareContentFromWeb(const QString &parameters);

    /// Says why when it cannot.
    static bool canShare();
    static bool checkNetwork();

    /// The platforms offered, in their order.
    static QList<QLBottomItem> vaildedShareItems();

    /// The pairs by their places, not by their names; a piece too short for its key is missing.
    static QVariantMap parserShareContent(const QString &parameters);

    /// Without a picture, which no platform shares, when there is nothing to share.
    ShareParameters shareParamsForPlatform(ThirdLoginShareTarget target) const;

    static void doRequestSummitwxWith(const QString &actionId);

private:
    ShareManager() = default;

    void clearOldShareContent();
    void showSheet();
    void bottomFlowItemViewControllerDidSelectItem(const QLBottomItem &item);
    void shareFinished(ThirdLoginState state);

    struct BookTexts
    {
        QString text, title, link;
    };
    BookTexts defaultShareParamsForBook() const;

    ShareContentType m_shareContentType = ShareContentType::Book;
    BookPtr m_sharedBook;
    QString m_sharedTextContent;
    QImage m_sharedImg;
    QVariantMap m_shareContentDic;
};

} // namespace ql
