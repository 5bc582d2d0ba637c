#pragma once

#include "Foundation/Record/Codec.h"

// What a record's source file needs to list its fields:
//
//     const RecordType &Book::staticRecordType()
//     {
//         static const RecordType type = describeRecord<Book>("Book", {
//             field<&Book::bid>("bid"),
//             field<&Book::bookName>("bookName").fromJsonKey("bn"),
//             field<&Book::m_localFilePath>("localFilePath").neverFromJson(),
//         });
//         return type;
//     }

namespace ql {

namespace detail {

template<auto Member>
struct MemberAccess;

template<typename Record, typename T, T Record::*Member>
struct MemberAccess<Member>
{
    static T &of(BaseObject &record) { return static_cast<Record &>(record).*Member; }
    static const T &of(const BaseObject &record)
    {
        return static_cast<const Record &>(record).*Member;
    }

    static QCborValue encode(const BaseObject &record)
    {
        // Zero is what an absent entry restores to, so it takes no room.
        if constexpr (std::is_scalar_v<T>) {
            if (of(record) == T())
                return {};
        }
        return Codec<T>::encode(of(record));
    }

    static void restore(BaseObject &record, const QCborValue &value)
    {
        of(record) = Codec<T>::decode(value, ValueSource::Archive).value_or(T());
    }

    static void fill(BaseObject &record, const QCborValue &value)
    {
        if (std::optional<T> decoded = Codec<T>::decode(value, ValueSource::Json))
            of(record) = std::move(*decoded);
    }

    static void copy(BaseObject &target, const BaseObject &source) { of(target) = of(source); }
};

} // namespace detail

/// A field that is copied with the others, but neither archived nor filled from JSON.
template<auto Member>
Field ignoredField(const QString &name)
{
    return {.name = name, .archiveKey = '_' + name, .copy = detail::MemberAccess<Member>::copy};
}

template<auto Member>
Field field(const QString &name)
{
    using Access = detail::MemberAccess<Member>;
    Field result = ignoredField<Member>(name);
    result.jsonKey = name;
    result.encode = Access::encode;
    result.restore = Access::restore;
    result.fill = Access::fill;
    return result;
}

template<typename Record>
RecordType describeRecord(const QString &name, std::vector<Field> fields)
{
    RecordType type{name, &Record::BaseRecord::staticRecordType(), nullptr, std::move(fields)};
    if constexpr (std::is_default_constructible_v<Record>)
        type.create = []() -> std::shared_ptr<BaseObject> { return std::make_shared<Record>(); };
    return type;
}

} // namespace ql
