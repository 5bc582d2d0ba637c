#pragma once

#include "Foundation/Annotations/BookLabelColor.h"
#include "Platform/Core/TextRange.h"

#include <QString>

namespace ql {

enum class HighLightType { Stored = 0, Selection = 1, SearchHit = 2 };

/// A range marked on a page.
struct HighLightItem
{
    /// From the page's first character.
    TextRange range;
    QString comment;
    BookLabelColor itemColor;
    HighLightType highLightType = HighLightType::Stored;
};

} // namespace ql
