/*
 * Builds a card of entries and slides it down from behind the menu's bar. m_reveal is the one
 * measure of where the card is: a slide takes it from its present value to 0 or 1, and the layout
 * turns it into position and opacity. A tapped entry only reports its item through the function
 * given at construction. Hiding keeps the pop-up attached to its parent, ready to be shown again.
 */
#include "Reader/Menu/QLReaderPopupMenuVC.h"

#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controls/MenuLook.h"
#include "PageEngine/Controls/ReaderButtons.h"
#include "Platform/Ui/Gestures.h"
#include "Reader/Menu/MenuPanel.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QBoxLayout>

namespace ql {

namespace {

constexpr QSize entrySize(124, 44);
constexpr int gap = 6;

} // namespace

QLReaderPopupMenuVC::QLReaderPopupMenuVC(BookPtr sourceBook,
                                         Delegate popupMenuVCDidSelectBtnItemType)
    : m_sourceBook(std::move(sourceBook))
    , m_delegate(std::move(popupMenuVCDidSelectBtnItemType))
{
    setBackgroundColor(Qt::transparent);
}

void QLReaderPopupMenuVC::viewDidLoad()
{
    m_popupMenuView = new Card(view(), MenuLook::background, 8);
    auto *column = new QVBoxLayout(m_popupMenuView);
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(0);

    // Only a Txt book from the content server gets the search entry; the others start with the
    // details.
    if (m_sourceBook->localBookType == LocalBookType::Txt
        && m_sourceBook->bookSource == BookSourceType::ContentServer) {
        addEntry("搜索全文", ReaderPopupItem::Search);
    }
    addEntry("图书详情", ReaderPopupItem::Details);
    addEntry("社区评论", ReaderPopupItem::Comments);
    m_popupMenuView->adjustSize();

    new TapGesture(view(), [this](QPointF) { hidePopupMenuViewCompletionBlock(Animated::Yes); });
    QLBaseViewController::viewDidLoad();
}

void QLReaderPopupMenuVC::addEntry(const QString &title, ReaderPopupItem item)
{
    QLayout *column = m_popupMenuView->layout();
    // A line goes before every entry but the first, so it does not matter which entry that is.
    if (!column->isEmpty())
        column->addWidget(new Hairline);

    auto *entry = new QLReaderPopupBtn;
    entry->setFixedSize(entrySize);
    entry->onClick([this, item] { m_delegate(item); });
    followLanguage(entry, [entry, title] { entry->setText(localized(title)); });
    column->addWidget(entry);
}

void QLReaderPopupMenuVC::viewDidLayoutSubviews()
{
    const int top = MenuLook::navBarHeight + gap;
    // At m_reveal 0 the card lies its own height above its resting place, and at 1 it rests one
    // gap below the bar. It never fades below half opacity.
    m_popupMenuView->move(width() - m_popupMenuView->width() - gap,
                          interpolate(top - m_popupMenuView->height(), top, m_reveal));
    setOpacity(m_popupMenuView, interpolate(0.5, 1.0, m_reveal));
}

void QLReaderPopupMenuVC::showPopupMenuViewInContainerCompletionBlock(Animated animated,
                                                                      Screen &container,
                                                                      Animator::Done completion)
{
    resize(container.view()->size());
    // The slide lays out m_popupMenuView, which exists only once the view is loaded.
    loadViewIfNeeded();
    if (parentScreen())
        container.setChildScreenShown(this, true);
    else
        container.addChildScreen(this);

    // slideTo puts the pop-up behind its siblings, so it is raised only when the slide is over.
    // From then on its view, as large as the container, lies on top and a tap beside the card can
    // close it.
    slideTo(1, animated, [this, completion = std::move(completion)] {
        raise();
        if (completion)
            completion();
    });
}

void QLReaderPopupMenuVC::hidePopupMenuViewCompletionBlock(Animated animated,
                                                           Animator::Done completion)
{
    // This needs a parent screen, so the pop-up must have been shown at least once before it is
    // hidden.
    slideTo(0, animated, [this, completion = std::move(completion)] {
        parentScreen()->setChildScreenShown(this, false);
        if (completion)
            completion();
    });
}

/// It moves behind the bar.
void QLReaderPopupMenuVC::slideTo(double reveal, Animated animated, Animator::Done done)
{
    lower();
    // The starting value is captured because m_reveal itself changes with each step. A hide that
    // begins at 0.4 is at 0.2 halfway through, so the card does not jump.
    const auto step = [this, from = m_reveal, reveal](double progress) {
        m_reveal = interpolate(from, reveal, progress);
        viewDidLayoutSubviews();
    };
    m_animator.run(menuSlideMs(animated), step, std::move(done));
}

} // namespace ql
