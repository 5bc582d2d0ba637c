#pragma once

#include "Foundation/Books/Chapter.h"

#include <optional>
#include <variant>

namespace ql {

/// The server's answer when chapters need no further payment.
class SubscribInfo : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// The content key of one chapter, or several chapters with their keys.
    std::variant<QString, QList<ChapterPtr>> userInfo;

    /// Whether the book is in a free period, and that period's last day; nothing where the
    /// answer does not say.
    std::optional<bool> ifl;
    QString ifld;
};

using SubscribInfoPtr = std::shared_ptr<SubscribInfo>;

} // namespace ql
