#pragma once

#include <QByteArray>

namespace ql::server {

/// A RAR 4 archive in memory whose members are stored uncompressed, under ASCII names.
class StoredRar
{
public:
    void addBytes(const QByteArray &name, const QByteArray &data);

    QByteArray bytes() const;

private:
    QByteArray m_members;
};

} // namespace ql::server
