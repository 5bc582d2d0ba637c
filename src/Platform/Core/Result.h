#pragma once

#include <QString>

#include <variant>

namespace ql {

/// Why an operation gave no value.
struct Failure
{
    /// What the user can be told of apart from any other failure.
    enum class Cause { Other, NoRoom };

    QString message;
    Cause cause = Cause::Other;
};

/// A value, or the failure that stands in its place.
template<typename T>
class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_state(std::move(value))
    {}
    Result(Failure failure)
        : m_state(std::move(failure))
    {}

    explicit operator bool() const { return std::holds_alternative<T>(m_state); }

    T &operator*() & { return std::get<T>(m_state); }
    const T &operator*() const & { return std::get<T>(m_state); }
    T &&operator*() && { return std::get<T>(std::move(m_state)); }
    T *operator->() { return &std::get<T>(m_state); }
    const T *operator->() const { return &std::get<T>(m_state); }

    const Failure &failure() const { return std::get<Failure>(m_state); }

private:
    std::variant<T, Failure> m_state;
};

/// The outcome of an operation that has no value to give.
using Status = Result<std::monostate>;
inline constexpr std::monostate success;

} // namespace ql
