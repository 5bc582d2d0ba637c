#pragma once

#include "Foundation/Books/Book.h"
#include "Network/NetworkService.h"

// Asks the content server what reading some chapters costs. An answer that cannot be used is
// logged and handed on as refused, so that no caller goes on with a chapter that has no key.
namespace ql::ChapterSubscribeManager {

using RequestChapterSubscribeBlock = NetworkService::Completion<ChapterAccessResult>;

/// The key of the one chapter, or what it costs.
void getSingleVolumePaymentInfoOfBookOfChapterWithRequestChapterSubscribeBlock(
    const BookPtr &book, const Chapter &chapter, RequestChapterSubscribeBlock block);

/// The keys of `count` chapters from this one on, or what those that are not obtained cost.
void getBatchVolumePaymentInfoOfBookOfChapterWithRequestChapterSubscribeBlock(
    const BookPtr &book, const Chapter &chapter, qsizetype count,
    RequestChapterSubscribeBlock block);

} // namespace ql::ChapterSubscribeManager
