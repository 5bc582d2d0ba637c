#pragma once

#include "Foundation/Annotations/BookLabel.h"
#include "PageEngine/Pages/HighLightItem.h"

namespace ql {

/// The buttons of the highlight menu. A colour button's code is its colour type plus
/// `firstColour`.
enum class LabelMenuAction {
    Mark = 0,
    Delete = 1,
    Copy = 2,
    Note = 3,
    Share = 4,
    FirstColour = 5,
    LastColour = 9,
};

/// The page under a selection, as the selection controller asks it what may be selected and
/// hands it what the user did.
class BookLabelControllerDelegate
{
public:
    virtual bool bookLabelControllerShouldEnterEditMode() const = 0;
    virtual void bookLabelControllerDidExitEditMode() = 0;
    virtual void bookLabelControllerAddBookLabelFromHighLightItem(const HighLightItem &item) = 0;
    virtual void bookLabelControllerAddBookLabel(const BookLabelPtr &label) = 0;
    virtual QString contentOfHighLightItem(const HighLightItem &item) const = 0;
    /// The stored highlight behind the item, or a new one made from it; null when neither exists.
    virtual BookLabelPtr bookLabelOfHighLightItem(const HighLightItem &item) const = 0;
    virtual void bookLabelSelectedMenuViewDidSelectContentHighLightItemItem(
        const QString &selectedText, HighLightItem &item, int actionCode) = 0;

protected:
    ~BookLabelControllerDelegate() = default;
};

} // namespace ql
