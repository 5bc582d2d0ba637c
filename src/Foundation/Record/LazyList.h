#pragma once

#include "Foundation/Record/Codec.h"

#include <functional>
#include <memory>

namespace ql {

/// A long list field that stays in its archived form until an element is needed. A shelf of a
/// thousand books thus loads and saves without touching half a million chapters.
/// Even const access may unpack it, so it belongs to one thread at a time.
template<typename T>
class LazyList
{
public:
    /// Gives back the archived elements from where the whole record is stored, or nothing when
    /// they are gone from there.
    using Reread = std::function<QByteArray()>;

    LazyList() = default;
    LazyList(QList<T> items)
        : m_items(std::move(items))
    {}
    /// From a list of new records, as a list of pointers to const ones.
    template<typename Other>
    requires(!std::same_as<Other, T> && std::convertible_to<Other, T>)
        LazyList(const QList<Other> &items)
        : m_items(items.cbegin(), items.cend())
    {}

    /// These four never unpack the list.
    bool isPacked() const { return !m_packed.isEmpty() || m_reread; }
    qsizetype size() const { return isPacked() ? m_packedSize : m_items.size(); }
    bool isEmpty() const { return size() == 0; }
    /// The bytes of the archived elements that the list holds in memory.
    qsizetype archivedBytes() const { return m_packed.size(); }

    /// Lets go of the archived elements, which `reread` gives back once one is needed or the list
    /// is archived again: a list that is seldom opened then takes no memory. Only a packed list
    /// lets go.
    void keepInStore(Reread reread)
    {
        if (m_packed.isEmpty())
            return;
        m_packed.clear();
        m_reread = std::make_shared<const Reread>(std::move(reread));
    }

    /// The unpacking of a packed list as work for another thread, which a long list needs so that
    /// its first use does not hold up the window. The list itself stays with its own thread.
    class Unpacking
    {
    public:
        /// Runs on any thread, once.
        void run()
        {
            const QByteArray packed = m_reread ? (*m_reread)() : m_packed;
            m_items = unarchive<QList<T>>(packed).value_or(QList<T>());
        }

    private:
        friend class LazyList;
        QByteArray m_packed;
        std::shared_ptr<const Reread> m_reread;
        QList<T> m_items;
    };

    /// Null for a list that is not packed.
    std::shared_ptr<Unpacking> unpacking() const
    {
        if (!isPacked())
            return nullptr;
        auto work = std::make_shared<Unpacking>();
        work->m_packed = m_packed;
        work->m_reread = m_reread;
        return work;
    }

    /// Takes the elements that the work has unpacked, unless the list has been unpacked or given
    /// other elements since it began.
    void adopt(Unpacking &done)
    {
        const bool isSame = done.m_reread ? done.m_reread == m_reread
                                          : !m_reread && done.m_packed.isSharedWith(m_packed);
        if (!isSame)
            return;
        m_items = std::move(done.m_items);
        m_packed.clear();
        m_reread = nullptr;
        m_packedSize = 0;
    }

    const QList<T> &items() const { return unpacked(); }
    QList<T> &items() { return unpacked(); }

    /// The element, or a default one for an index outside the list.
    T value(qsizetype index) const { return items().value(index); }

    auto begin() const { return items().cbegin(); }
    auto end() const { return items().cend(); }

private:
    friend struct Codec<LazyList>;

    QByteArray archived() const
    {
        if (!m_packed.isEmpty())
            return m_packed;
        return m_reread ? (*m_reread)() : archive(m_items);
    }

    QList<T> &unpacked() const
    {
        if (m_reread)
            m_packed = (*std::exchange(m_reread, nullptr))();
        if (isPacked()) {
            m_items = unarchive<QList<T>>(std::exchange(m_packed, {})).value_or(QList<T>());
            m_packedSize = 0;
        }
        return m_items;
    }

    mutable QList<T> m_items;
    mutable QByteArray m_packed;
    /// Shared by copies, which thus know that they hold the same elements.
    mutable std::shared_ptr<const Reread> m_reread;
    mutable qsizetype m_packedSize = 0;
};

template<typename T>
struct Codec<LazyList<T>>
{
    static QCborValue encode(const LazyList<T> &list)
    {
        if (list.isEmpty())
            return {};
        return QCborArray{list.size(), list.archived()};
    }

    static std::optional<LazyList<T>> decode(const QCborValue &value, ValueSource source)
    {
        if (source == ValueSource::Json)
            return Codec<QList<T>>::decode(value, source);

        const QCborArray parts = value.toArray();
        LazyList<T> list;
        list.m_packed = parts.at(1).toByteArray();
        list.m_packedSize = std::clamp<qint64>(parts.at(0).toInteger(), 0, list.m_packed.size());
        return list;
    }
};

} // namespace ql
