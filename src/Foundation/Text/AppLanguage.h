#pragma once

namespace ql {

/// The script in which the interface and online chapters are shown.
enum class AppLanguage { SimplifiedChinese = 1, TraditionalChinese = 2 };

} // namespace ql
