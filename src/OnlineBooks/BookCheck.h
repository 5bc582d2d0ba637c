#pragma once

#include "Foundation/Books/Book.h"
#include "Foundation/Online/PaymentInfo.h"
#include "Network/NetworkError.h"

#include <functional>

// What has to happen before a book can be opened.
namespace ql {

class Screen;

enum class BookCheckResult { NoSource = 0, Failed = 1, Buy = 2, Download = 3, Open = 4 };

/// The message, which may be null, is not localized yet.
using BookCheckCompletion = std::function<void(BookCheckResult result, const QString &message)>;

/// Most books are answered at once, and a book of many chapters once they are unpacked. No answer
/// comes once the screen is gone, when the user cancels the choice of a source, or for a second
/// check of a book whose chapters are still being unpacked for the first.
void vaildBookInContainerVCWithBlock(const BookPtr &book, const Screen *screen,
                                     BookCheckCompletion completion);

/// Runs `then` once the book's chapter list is unpacked: at once for a short list, and after a
/// worker has unpacked a long one, so that opening the book does not hold up the window. Not at
/// all if the screen has gone meanwhile, nor for a second call while the first one waits.
void unpackChaptersThen(const BookPtr &book, const Screen *screen, std::function<void()> then);

/// The part of that check which settles a partner book's source.
void vaildThirdBookInContainerVCCompletionBlock(const BookPtr &book, const Screen *screen,
                                                BookCheckCompletion completion);

/// Asks whether the whole book may be downloaded. Without an error there is payment information.
void checkWholeReadBook(
    const BookPtr &book,
    std::function<void(const NetworkError &error, const PaymentInfoPtr &info)> completion);

/// Queues a whole-read book that is paid for, and else pushes the confirm-payment screen over
/// `screen`. Either way a book that is obtained goes onto the shelf.
void buyWholeReadBook(const BookPtr &book, Screen *screen);

} // namespace ql
