#pragma once

#include "Shell/QLBaseViewController.h"

#include <QPointF>

#include <functional>
#include <optional>
#include <variant>

namespace ql {

class BookPageVC;
class Button;

/// The page of a search hit, laid over the reader. A tap goes there, and a button leads back to the
/// list of hits. Its owner removes it when it reports either. The tap is reported with its place,
/// so that the reader can then do with it what a tap there does.
class BookSearchSelectedResultItemDisplayVC : public QLBaseViewController
{
public:
    /// Asked anew at each size. The preview takes the page over; there may be none.
    using PageSource = std::function<BookPageVC *()>;
    struct GoToHit
    {
        /// The place of the tap, in the preview; none for a key.
        std::optional<QPointF> tap;
    };
    struct BackToHits
    {};
    using Choice = std::variant<GoToHit, BackToHits>;
    using ClickBlock = std::function<void(const Choice &)>;

    BookSearchSelectedResultItemDisplayVC(PageSource makePage, ClickBlock clickBlock);

    BookPageVC *pageVC() const { return m_pageVC; }
    void goToHit(std::optional<QPointF> tap = std::nullopt) const { m_clickBlock(GoToHit{tap}); }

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
