#pragma once

#include <QByteArray>
#include <QString>

namespace ql::server {

/// A ZIP archive in memory whose members are stored uncompressed.
class StoredZip
{
public:
    void add(const QByteArray &name, const QString &text) { addBytes(name, text.toUtf8()); }
    void addBytes(const QByteArray &name, const QByteArray &data);

    QByteArray bytes() const;

private:
    QByteArray m_members;
    QByteArray m_directory;
    quint16 m_count = 0;
};

} // namespace ql::server
