#pragma once

#include <functional>
#include <utility>

namespace ql {

/// Lets its holder give up a request, whose callback then never runs. Dropping the handle gives up
/// nothing, and cancelling is harmless after the end, or on a default handle.
class RequestHandle
{
public:
    RequestHandle() = default;
    explicit RequestHandle(std::function<void()> cancel)
        : m_cancel(std::move(cancel))
    {}

    void cancel()
    {
        if (const std::function<void()> cancel = std::exchange(m_cancel, nullptr))
            cancel();
    }

private:
    std::function<void()> m_cancel;
};

} // namespace ql
