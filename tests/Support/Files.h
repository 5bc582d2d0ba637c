#pragma once

#include <QByteArray>
#include <QString>

namespace ql::test {

/// A file of the real books kept beside the checkout, or in $QUILLANE_CORPUS. It may be absent.
QString corpusPath(const QString &relativePath = {});

/// A file below tests/fixtures.
QString fixturePath(const QString &relativePath);

/// A path in a folder outside the home, which goes away when the process ends.
QString scratchPath(const QString &relativePath);

/// Writes the file, with the folders above it, and returns its path.
QString writeFile(const QString &path, const QByteArray &content);
QByteArray readFile(const QString &path);

} // namespace ql::test

#define QL_REQUIRE_CORPUS()                                                                        \
    do {                                                                                           \
        if (!QFile::exists(ql::test::corpusPath()))                                                \
            QSKIP("The corpus of real books is absent");                                           \
    } while (false)
