#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace ql {

/// A read position in little-endian data. A read that would leave the data gives zero or nothing
/// and fails the reader for good, so a parser can read a whole record and then check once.
class ByteReader
{
public:
    explicit ByteReader(QByteArrayView data)
        : m_data(data)
    {}

    bool hasFailed() const { return m_hasFailed; }
    qint64 position() const { return m_position; }
    qint64 remaining() const { return m_data.size() - m_position; }

    QByteArrayView bytes(qint64 count);
    void skip(qint64 count) { bytes(count); }

    quint8 byte();
    quint16 getUnsignShort();
    quint32 getInt();

    /// As many 32-bit numbers as remain.
    QList<qint64> getInts();

private:
    template<typename Number>
    Number number();

    QByteArrayView m_data;
    qint64 m_position = 0;
    bool m_hasFailed = false;
};

} // namespace ql
