#pragma once

#include "Foundation/Annotations/BookLabel.h"
#include "PageEngine/Pages/HighLightItem.h"

#include <compare>
#include <variant>

namespace ql {

/// The text buttons of the highlight menu.
enum class LabelMenuAction {
    Mark = 0,
    Delete = 1,
    Copy = 2,
    Note = 3,
    Share = 4,
};

/// A colour button of the highlight menu, by the colour type that it gives the highlight.
struct LabelMenuColour
{
    int colorType = 0;
    auto operator<=>(const LabelMenuColour &) const = default;
};

/// The menu has a colour button for each of the first five colour types.
inline constexpr int labelMenuColourCount = 5;

/// What was pressed in the highlight menu.
using LabelMenuChoice = std::variant<LabelMenuAction, LabelMenuColour>;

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
        const QString &selectedText, HighLightItem &item, LabelMenuChoice choice) = 0;

protected:
    ~BookLabelControllerDelegate() = default;
};

} // namespace ql
