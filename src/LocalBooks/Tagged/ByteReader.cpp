/*
 * Checks each read against what remains before the position moves; numbers are read through
 * bytes() too, so that one check covers them all.
 */
#include "LocalBooks/Tagged/ByteReader.h"

#include <QtEndian>

namespace ql {

QByteArrayView ByteReader::bytes(qint64 count)
{
    // A failed read leaves the position where it was, so a loop cannot rely on remaining() alone
    // to end.
    m_hasFailed = m_hasFailed || count < 0 || count > remaining();
    if (m_hasFailed)
        return {};
    m_position += count;
    return m_data.sliced(m_position - count, count);
}

template<typename Number>
Number ByteReader::number()
{
    const QByteArrayView stored = bytes(sizeof(Number));
    return m_hasFailed ? 0 : qFromLittleEndian<Number>(stored.data());
}

quint8 ByteReader::byte()
{
    return number<quint8>();
}

quint16 ByteReader::getUnsignShort()
{
    return number<quint16>();
}

quint32 ByteReader::getInt()
{
    return number<quint32>();
}

QList<qint64> ByteReader::getInts()
{
    // Ten bytes give two numbers; the last two bytes stay unread.
    QList<qint64> numbers(remaining() / sizeof(quint32));
    for (qint64 &entry : numbers)
        entry = getInt();
    return numbers;
}

} // namespace ql
