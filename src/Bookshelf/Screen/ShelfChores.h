#pragma once

#include <functional>

namespace ql {

/// The application's own work at the shelf's steps, filled where the application wires itself:
/// the shelf only shows. Each entry is optional.
struct ShelfChores
{
    std::function<void()> loaded;
    std::function<void()> willAppear;
    std::function<void()> didAppear;
};

} // namespace ql
