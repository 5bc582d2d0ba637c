#pragma once

#include "Foundation/Ads/Adv.h"
#include "Foundation/Books/Book.h"
#include "Shell/QLBaseViewController.h"

#include <QWidget>

class QGridLayout;
class QVBoxLayout;

namespace ql {

class Label;

/// Where a book without reading rights ends: says why, offers books of the same category and,
/// when the server has one, the ad of the last page. It asks for both as it is made.
class NoCopywriteLastPageView : public QWidget
{
public:
    /// How many books of the category it shows.
    static constexpr qsizetype mayLikeCount = 6;

    explicit NoCopywriteLastPageView(BookPtr book, QWidget *parent = nullptr);

    /// Books of the same category, the book itself left out.
    void requestMayLike();
    /// The first ad of the last page, as a picture with its first line of text.
    void requestAd();

private:
    void showMayLike(const QList<BookPtr> &books);
    void showAd(const AdvPtr &ad);

    BookPtr m_book;
    QVBoxLayout *m_column;
    QWidget *m_mayLikeSection;
    QGridLayout *m_mayLikeGrid;
    QWidget *m_adSection;
};

/// The screen over the reader that holds that page.
class NoCopywriteLastPageVC : public QLBaseViewController
{
public:
    explicit NoCopywriteLastPageVC(BookPtr book);

protected:
    void viewDidLoad() override;
    void setupSTText() override;

private:
    BookPtr m_book;
};

} // namespace ql
