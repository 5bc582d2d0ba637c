/*
 * Shows the page of a hit with a button over it and reports what the user chooses through the
 * click block. The button and the tap are set up once, while the page is built anew at each layout
 * to fit the size.
 */
#include "Reader/Search/BookSearchSelectedResultItemDisplayVC.h"

#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controls/ReaderButtons.h"
#include "PageEngine/Pages/BookPageVC.h"
#include "Platform/Ui/Gestures.h"

namespace ql {

namespace {

/// It fits into the page's footer, so that it covers no text.
constexpr QSize buttonSize(132, 34);
constexpr int buttonBottomMargin = 6;

} // namespace

BookSearchSelectedResultItemDisplayVC::BookSearchSelectedResultItemDisplayVC(PageSource makePage,
                                                                             ClickBlock clickBlock)
    : m_makePage(std::move(makePage))
    , m_clickBlock(std::move(clickBlock))
{}

void BookSearchSelectedResultItemDisplayVC::viewDidLoad()
{
    m_searchButton = new QLReaderWhiteBorderBtn(localized("返回搜索结果"), view());
    m_searchButton->setFontSize(13);
    m_searchButton->setImage("search", 14);
    m_searchButton->setFixedSize(buttonSize);
    m_searchButton->setCornerRadius(buttonSize.height() / 2.0);
    m_searchButton->onClick([this] { handleSearchBtn(); });

    new TapGesture(view(), [this](QPointF point) { goToHit(point); });
    QLBaseViewController::viewDidLoad();
}

void BookSearchSelectedResultItemDisplayVC::viewDidLayoutSubviews()
{
    // Placed before the page is asked for, so the button is in position even when no page comes.
    m_searchButton->move((width() - buttonSize.width()) / 2,
                         height() - buttonSize.height() - buttonBottomMargin);

    delete m_pageVC;
    m_pageVC = m_makePage();
    if (!m_pageVC)
        return;
    m_pageVC->setParent(view());
    m_pageVC->setGeometry(view()->rect());
    // A tap on a link is a tap on the preview like any other.
    m_pageVC->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A new child lies on top of its siblings, and setParent hides it, so the page is put below
    // the button and then shown.
    m_pageVC->lower();
    m_pageVC->show();
}

// While the page is a placeholder the button does nothing; without a page it still leads back.
void BookSearchSelectedResultItemDisplayVC::handleSearchBtn() const
{
    if (!m_pageVC || m_pageVC->pageType != BookPageType::Placeholder)
        m_clickBlock(BackToHits{});
}

} // namespace ql
