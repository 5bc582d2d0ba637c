#pragma once

#include "Foundation/Books/Book.h"
#include "Foundation/Online/FileDownloadInfo.h"

#include <QColor>

#include <functional>

class QWidget;

namespace ql {

class CircleProgressView;

/// The colours that the shelf's cover grid and its list share.
namespace ShelfCellLook {

constexpr QColor background(0xFA, 0xFA, 0xFA);
constexpr QColor title(0x33, 0x33, 0x33);
constexpr QColor info(0x99, 0x99, 0x99);
/// The badge of a book whose text is on the device.
constexpr QColor onDevice(0x29, 0x59, 0x29);
/// The update dot and the badges that ask to be looked at.
constexpr QColor notice(0xF1, 0x22, 0x3F);

} // namespace ShelfCellLook

/// Whether a download record is one of this book's: its id is the book's id, "_" and a chapter's.
bool isDownloadOfBook(const FileDownloadInfo &info, const Book &book);

/// The server has chapters newer than the book's list.
bool hasPendingUpdate(const Book &book);

/// The text of the reading line under a cover.
QString readingLineOfBook(const Book &book);

/// A whole-read book whose file is still coming shows the download overlay.
bool needsDownloadOverlay(Book &book);

/// What a local file's default cover names it by: the upper-case ending of its name, if it has one.
QString coverTypeOfPath(const QString &path);
/// The same for the file that was imported, rather than the text it was converted to.
QString coverTypeOfBook(const Book &book);

/// Hands every download's progress to `apply`, while `book` gives the book that `cell` shows. The
/// call comes after the poster's returns, as a download reports from anywhere.
void followDownloadProgress(QWidget *cell, std::function<BookPtr()> book,
                            std::function<void(const FileDownloadInfoPtr &)> apply);

/// Shows a download's progress on a cell's overlay: none empties it, another book's changes
/// nothing, and a finished one hides it and calls `finished`.
void showDownloadProgress(CircleProgressView &overlay, const FileDownloadInfoPtr &info,
                          const BookPtr &book, const std::function<void()> &finished);

} // namespace ql
