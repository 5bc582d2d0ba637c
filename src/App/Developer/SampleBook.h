#pragma once

#include "Foundation/Books/Book.h"

#include <QStringView>

namespace ql {

/// The text of the developer screens' sample book: one paragraph.
inline constexpr QStringView
    sampleBookText(u"　　边城的溪水清澈见底，渡船在两岸之间慢慢来回。这一页只为试看阅读菜单："
                   u"字号、间距、字体与主题的改变都会立刻显示在这里。");

/// A short text book for trying the reader's screens: a temporary book, which the shelf does not
/// keep, over a TXT file among the caches that is written when it is missing.
BookPtr sampleBook();

} // namespace ql
