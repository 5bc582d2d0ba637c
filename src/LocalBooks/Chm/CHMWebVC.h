#pragma once

#include "LocalBooks/Chm/CHMDocument.h"
#include "LocalBooks/Web/WebBookPage.h"

namespace ql {

class CHMLinkItem;
class CHMTableOfContent;

/// The page of a CHM book: its pages one at a time, from the file through "itss://chm/PATH", with
/// home, next and previous in the order of the book's contents. The page last shown is the
/// reading position, kept as the book's read path.
class CHMWebVC : public WebBookPage
{
public:
    /// Opens the book's file as the current document and shows the saved page, or the home page.
    explicit CHMWebVC(const BookPtr &book, QWidget *parent = nullptr);
    ~CHMWebVC() override;

    void goHomePage();
    void goNextPage();
    void goPrevPage();
    void loadPath(const QString &path);

    static QUrl composeURL(const QString &path);
    /// Null for an address that is not one of a book's pages.
    static QString extractPathFromURL(const QUrl &url);

    /// Empty until the first page has been shown.
    const QString &bookReaderPath() const { return m_bookReaderPath; }
    /// Whether the last page asked for has shown something, or shows the error view in its place,
    /// or the book says that it has nothing to show.
    bool hasSettled() const;
    const CHMLinkItem *currentItem() const { return m_currentItem; }

    /// Keeps the page shown as the book's position.
    void savePosition();

private:
    CHMWebVC(CHMDocumentPtr document, const BookPtr &book, QWidget *parent);

    /// Shows the saved page, else the home page, else the first page that the contents list.
    void setupSourcedata();
    void loadURL(const QUrl &url);
    void pageFinished();
    void pageShown(const QString &path);
    void pageFailed();
    /// The entry of the page at which the reader stands: the page shown, or the one that could
    /// not be.
    void setCurrentItem();
    /// The contents, held from the first call after the worker has read them; null until then.
    const CHMTableOfContent *contents();
    void realTocLoadFinished();
    void showFirstListedPage();
    void showUnreadablePage();
    /// Whether the file holds any of the pages that its contents list, though it may not read.
    bool holdsAListedPage() const;
    void willTerminate();

    CHMDocumentPtr m_document;
    /// Held so that the current item outlives a reload of the contents.
    std::shared_ptr<const CHMTableOfContent> m_toc;
    const CHMLinkItem *m_currentItem = nullptr;
    QString m_bookReaderPath;
    QString m_requestedPath;
    QString m_standingPath;
    bool m_isNeedResetCurrentItem = false;
    bool m_hasShownPage = false;
    bool m_hasTriedListedPage = false;
    bool m_isCheckingPage = false;
};

} // namespace ql
