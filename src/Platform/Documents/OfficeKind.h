#pragma once

#include <QByteArrayView>
#include <QString>

namespace ql {

/// The kinds of office document that can be shown, each read by an import filter of its own.
enum class OfficeKind {
    Unknown,
    WordBinary,
    WordXml,
    RichText,
    SpreadsheetBinary,
    SpreadsheetXml,
    PresentationBinary,
    PresentationXml,
};

/// The kind that a document's bytes hold, whatever its name says: a compound file by the stream
/// at its root that holds the document, a package by the folder of its main part, rich text by
/// its first bytes. Unknown for anything else, and for a file too damaged to tell or that holds
/// more than one kind. Reads only the bytes that the file's own tables point to.
OfficeKind officeKindOfContent(QByteArrayView bytes);

/// The kind that an extension in lower case names; Unknown for one that names none.
OfficeKind officeKindOfExtension(const QString &extension);

} // namespace ql
