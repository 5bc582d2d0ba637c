/*
 * Builds a fixed-size card with one button row per search engine and reports the chosen engine to
 * a delegate. The constructor lays out the rows in one pass, and each button's click carries its
 * own engine type into handleSearchItemAction, which tells the delegate. Nothing here closes the
 * card after a choice; that is left to the delegate.
 */
#include "WebStore/NetSource/SearchChoiceView.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "WebStore/NetSource/SearchEngines.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace ql {

namespace {

constexpr QColor rowColor(0xE5, 0xE5, 0xE5);
constexpr int iconSize = 24;
constexpr int rowHeight = 46;

const QString rowFormat = QStringLiteral("通过 %@搜索 阅读");

} // namespace

SearchChoiceView *SearchChoiceView::searchChoiceView()
{
    return new SearchChoiceView;
}

SearchChoiceView::SearchChoiceView()
{
    // The three rows take 3 * 46, the gaps 2 * 8 and the margins 2 * 14, 182 of the 186 in height,
    // so a fourth engine would need a taller card.
    setFixedSize(viewSize);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(8);
    const QColor accent = QLAppThemeManager::shareManager().colorForButton();
    for (const SearchEngineType type : SearchEngines::allTypes) {
        // Dereferenced without a null check, so every type in allTypes must have an entry in the
        // engine table.
        const SearchEngine &engine = *SearchEngines::engineOfType(type);
        auto *button = new Button;
        button->setFixedHeight(rowHeight);
        button->setCornerRadius(5);
        button->setColors(Button::State::Normal, {Look::text, rowColor});
        button->setColors(Button::State::Pressed, {Look::text, rowColor.darker(110)});
        button->onClick([this, type] { handleSearchItemAction(type); });
        button->setProperty("tag", unsigned(type));

        auto *row = new QHBoxLayout(button);
        row->setContentsMargins(14, 0, 14, 0);
        row->setSpacing(10);
        auto *icon = new QLabel;
        icon->setPixmap(Images::named(engine.iconName, QSize(iconSize, iconSize), accent));
        // Icon and label lie on top of the button; letting the mouse through makes the whole row
        // one target.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *label = new Label(localized(rowFormat).replace("%@", localized(engine.name)), 15);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
        row->addWidget(label, 1);

        m_searchIcons.append(icon);
        m_searchLabels.append(label);
        m_searchItemBtns.append(button);
        column->addWidget(button);
    }
}

void SearchChoiceView::setDelegate(SearchChoiceViewDelegate *delegate, const QObject *owner)
{
    m_delegate = delegate;
    m_delegateOwner = owner;
}

void SearchChoiceView::handleSearchItemAction(SearchEngineType type)
{
    // The QPointer turns null by itself when the owner is destroyed, which keeps the raw delegate
    // pointer from being called afterwards.
    if (m_delegate && m_delegateOwner)
        m_delegate->searchChoiceViewDidSelectSearchChoice(this, type);
}

void SearchChoiceView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Look::fillRounded(painter, rect(), Look::cardRadius, Look::surface);
}

} // namespace ql
