#pragma once

#include "Shell/QLBaseViewController.h"

#include <functional>

namespace ql {

class BookPageVC;
class Button;

/// The page of a search hit, laid over the reader. A tap goes there, and a button leads back to the
/// list of hits. Its owner removes it when it reports either.
class BookSearchSelectedResultItemDisplayVC : public QLBaseViewController
{
public:
    /// Asked anew at each size. The preview takes the page over; there may be none.
    using PageSource = std::function<BookPageVC *()>;
    using ClickBlock = std::function<void(bool goesToHit)>;

    BookSearchSelectedResultItemDisplayVC(PageSource makePage, ClickBlock clickBlock);

    BookPageVC *pageVC() const { return m_pageVC; }
    void goToHit() const { m_clickBlock(true); }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void handleSearchBtn() const;

    PageSource m_makePage;
    ClickBlock m_clickBlock;
    BookPageVC *m_pageVC = nullptr;
    Button *m_searchButton = nullptr;
};

} // namespace ql
