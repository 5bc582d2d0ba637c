#pragma once

namespace ql {

/// The accent colours that the application's theme may take. The numbers are stored.
enum class MainColor { Orange = 0, Blue = 1, Pink = 2, Black = 3 };

/// How the shelf shows its books: covers in a grid, or rows of a list. The numbers are stored.
enum class ShelfShowType { Grid = 0, List = 1 };

} // namespace ql
