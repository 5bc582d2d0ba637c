#pragma once

#include "LocalBooks/Epub/LNEpubBook.h"
#include "Support/Archives.h"

#include <QSize>

namespace ql::test {

/// The bytes of an EPUB whose package document, OEBPS/content.opf, has the given manifest, spine
/// and further metadata. The names of `files` count from OEBPS.
QByteArray epubArchive(const QByteArray &manifest, const QByteArray &spine,
                       const QList<ArchiveMember> &files, const QByteArray &metadata = {});

/// An EPUB with one chapter, Text/1.html and so on, for each body. A null body has no file.
QByteArray epubOfChapters(const QList<QByteArray> &bodies, QList<ArchiveMember> files = {});

/// Chapters 一 and 二 with a note between them that the spine marks as not linear, and which the
/// first chapter links to.
QByteArray epubWithANoteOutOfOrder();

/// Stores the archive as import does, and reads it.
std::shared_ptr<LNEpubBook> importEpub(const QByteArray &archive, const QString &name = "书.epub");

QByteArray xhtml(const QByteArray &body, const QByteArray &head = {});

/// A red picture.
QByteArray png(QSize size);

} // namespace ql::test
