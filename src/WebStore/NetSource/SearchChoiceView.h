#pragma once

#include "Foundation/Books/Book.h"
#include "WebStore/NetSource/SearchEngines.h"

#include <QPointer>
#include <QWidget>

namespace ql {

class Button;
class Label;
class SearchChoiceView;

/// Hears which engine the reader chose on the pop-up.
class SearchChoiceViewDelegate
{
public:
    virtual void searchChoiceViewDidSelectSearchChoice(SearchChoiceView *view,
                                                       SearchEngineType type) = 0;

protected:
    ~SearchChoiceViewDelegate() = default;
};

/// The small pop-up that offers the three search engines for a store book.
class SearchChoiceView : public QWidget
{
public:
    static constexpr QSize viewSize{251, 186};

    static SearchChoiceView *searchChoiceView();

    /// Held for as long as the pop-up is shown.
    BookPtr searchedBook;

    /// Not owned. The delegate is told nothing once `owner`, which holds it, is gone.
    void setDelegate(SearchChoiceViewDelegate *delegate, const QObject *owner);

    /// A touch on the row of that engine.
    void handleSearchItemAction(SearchEngineType type);

    const QList<Button *> &searchItemBtns() const { return m_searchItemBtns; }
    const QList<Label *> &searchLabels() const { return m_searchLabels; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SearchChoiceView();

    QList<QWidget *> m_searchIcons;
    QList<Label *> m_searchLabels;
    QList<Button *> m_searchItemBtns;
    SearchChoiceViewDelegate *m_delegate = nullptr;
    QPointer<const QObject> m_delegateOwner;
};

} // namespace ql
