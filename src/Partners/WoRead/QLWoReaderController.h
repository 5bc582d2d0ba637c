#pragma once

#include "Network/NetworkError.h"
#include "Partners/PartnerReaderController.h"
#include "Platform/Core/InFlightRequests.h"

#include <QJsonObject>

#include <functional>
#include <memory>
#include <utility>

namespace ql {

class WebVCForThirdStackRoom;
struct WoReadRequest;

/// Reads a book of the WoRead service. The text of each chapter comes from the service, which
/// also decides what may be read: a phone that is not bound, or a chapter not bought, leads to the
/// service's own binding or ordering page, after which the chapter is asked for again.
class QLWoReaderController : public PartnerReaderController
{
public:
    /// What asking for one chapter's text came to.
    enum class ChapterTextStatus { PhoneNotBound = 0, NotBought = 1, NotObtained = 3, Written = 4 };
    /// By chapter index.
    using ChapterTextRequests = InFlightRequests<qsizetype, ChapterTextStatus, NetworkError>;
    using ChapterTextCompletion = ChapterTextRequests::Completion;

    explicit QLWoReaderController(BookPtr book);
    ~QLWoReaderController() override;

    void getBookInfoWithCompletion(std::function<void(bool succeeded)> completion) override;

    /// Runs the service's page for binding the phone, and then asks whether it is bound.
    void bindWithBlock(std::function<void(bool succeeded)> block);
    /// Runs the service's page for ordering the chapter, and then fetches its text.
    void buyChapterWithBlock(const ChapterPtr &chapter, std::function<void(bool succeeded)> block);

    /// A chapter whose text is on its way is not asked for again: the answer goes to every
    /// completion given meanwhile. The completion, which may be null, is not called once the
    /// reader has closed.
    void
    attemptToDownloadChapterContentOfChapterIndexWithCompletion(qsizetype chapterIndex,
                                                                ChapterTextCompletion completion);

protected:
    void onlineDownloadContent() override;
    bool isChapterOnItsWay(qsizetype chapterIndex) const override;
    void fetchChapter(qsizetype chapterIndex) override;

private:
    WoReadRequest bookRequest() const;
    /// Keeps the text that the answer brings, and tells what the answer came to.
    std::pair<ChapterTextStatus, NetworkError> takeChapterTextAnswer(const Chapter &chapter,
                                                                     const WoReadRequest &request,
                                                                     const NetworkError &error,
                                                                     const QJsonObject &answer);
    void closePage(WebVCForThirdStackRoom *page);

    /// An ordering page that loads before it is shown.
    std::unique_ptr<WebVCForThirdStackRoom> m_unshownPage;
    ChapterTextRequests m_chapterTexts;
};

} // namespace ql
