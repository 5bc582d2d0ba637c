#pragma once

#include "Foundation/Books/Book.h"
#include "WebStore/NetSource/SearchChoiceView.h"
#include "WebStore/Pages/BaseWebVC.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ql {

/// The parts of a callback link: "quillane://Name?parameters".
struct WebBackCall
{
    QString name;
    /// Raw: neither decoded nor split. Null when the link has no "?".
    QString parameters;
};

/// Performs the callbacks by which the store's pages drive the application: reading, the shelf,
/// downloads, purchases, messages and closing the page. Its page owns it.
class WebBackCallPerformer : private SearchChoiceViewDelegate
{
public:
    static constexpr QLatin1String scheme{"quillane://"};

    /// The performer of a page's callbacks; it acts on the page and its navigation stack.
    static std::unique_ptr<WebBackCallPerformer> webBackCallPerformerOfWebVC(BaseWebVC *page);

    explicit WebBackCallPerformer(BaseWebVC *page);
    virtual ~WebBackCallPerformer() = default;

    BaseWebVC *webvc() const { return m_webvc; }

    void handleWebBackCallWithUrl(const QString &link);

    static WebBackCall methodNameFromRequestUrlParams(const QString &link);

    /// The book of the "rdt" parameter, of which only the store's own fields are taken. Null when
    /// there is none.
    static BookPtr bookForJSParamsStr(const QString &parameters);

private:
    bool performAction(const WebBackCall &call);
    void performBookCallback(const WebBackCall &call);

    void fastPay();
    void vipInfo();
    void showMessage(const QString &parameters);
    void close(const QString &link);
    void payClose();
    void inAppBuyItem(const QString &parameters);
    void openBookCity();
    void openBookShelf();

    void onlineReadBook(const BookPtr &book);
    void collectBook(const BookPtr &book);
    void addBookToShelf(const BookPtr &book);
    void wholeReadBook(const BookPtr &book);
    void buyWholeBook(const BookPtr &book);
    void volumeReadWithBook(const BookPtr &book);
    void bacthChapterFree(const BookPtr &book);
    void keywordNetSearch(const QString &keyword);
    void netSearchBook(const BookPtr &book);
    void searchChoiceViewDidSelectSearchChoice(SearchChoiceView *view,
                                               SearchEngineType type) override;

    /// False, after a toast, for a partner book that may not be read here.
    bool passesPartnerGate(const Book &book) const;
    /// Lets the user pick a partner for a book of source 5; nothing comes on a cancel.
    void askUserToChooseBookSourceForBookWithCompletion(const BookPtr &book,
                                                        std::function<void()> chosen);
    void refuseBookWithoutSource(const Book &book);
    void gotoBookReaderVCWithBookPendingChapterIndex(const BookPtr &book,
                                                     std::optional<qsizetype> chapterIndex);
    void push(std::unique_ptr<Screen> screen);
    /// Tells the page of the books that its callbacks put on the shelf.
    void showShelvedOnPage();

    QPointer<BaseWebVC> m_webvc;
};

} // namespace ql
