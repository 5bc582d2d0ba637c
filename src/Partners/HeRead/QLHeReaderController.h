#pragma once

#include "Network/NetworkError.h"
#include "Partners/PartnerReaderController.h"
#include "Platform/Core/InFlightRequests.h"
#include "Platform/Core/Result.h"

#include <QJsonObject>

#include <functional>
#include <optional>

namespace ql {

enum class MessageComposeResult;

/// Reads a book of the HeRead site. The site decides per chapter: its chapter page answers with
/// the text, with the data of a one-tap SMS sign-in, or with an order offer, and the reader runs
/// the sign-in or the order and asks again. Readable chapters around the one shown are fetched one
/// after another, each once, for as long as the reader is open.
class QLHeReaderController : public PartnerReaderController
{
public:
    using AnswerCompletion =
        std::function<void(const NetworkError &error, const std::optional<QJsonObject> &answer)>;
    /// A count of 0 declines, -1 orders the whole book.
    using OrderChoice = std::function<void(qint64 count, const QString &address)>;

    explicit QLHeReaderController(BookPtr book);
    ~QLHeReaderController() override;

    void getBookInfoWithCompletion(std::function<void(bool succeeded)> completion) override;

    /// Writes a page's text, and then goes on to the neighbours. When the site answers with no
    /// page, the completion, which may be null, gets the site's sign-in data instead, so that a
    /// sign-in can follow; when nothing comes, it gets the error. A page that is on its way is not
    /// asked again: its answer goes to every completion given meanwhile. Nothing is called once the
    /// reader has closed.
    void attemptToDownloadChapterContentForChapterIndexCompletion(qsizetype chapterIndex,
                                                                  AnswerCompletion completion);
    void orderAndDownloadChapterContentOfChapterIndexWithURLWithCompletion(
        qsizetype chapterIndex, const QString &address, AnswerCompletion completion);

    /// The text with the site's few tags as line breaks, written as the chapter's file.
    static Status handleChapterContentWithChapter(const QString &content, const Chapter &chapter);
    static QString cleanedChapterText(QString content);

    void confirmToLoginWithCompletion(std::function<void(bool accepted)> completion);
    void confirmToOrderWithOrderInfoCompletion(const QJsonObject &order, OrderChoice completion);
    void showMessageViewTitleBody(const QStringList &recipients, const QString &title,
                                  const QString &body);
    void messageComposeViewControllerDidFinishWithResult(MessageComposeResult result);

protected:
    void onlineDownloadContent() override;
    bool isChapterOnItsWay(qsizetype chapterIndex) const override;
    void fetchChapter(qsizetype chapterIndex) override;

private:
    void chapterPageArrived(const Chapter &chapter, qsizetype chapterIndex,
                            const NetworkError &error, const std::optional<QJsonObject> &answer);
    void chapterPageAnswered(qsizetype chapterIndex, const NetworkError &error,
                             const std::optional<QJsonObject> &answer);
    void offerSignIn(qsizetype chapterIndex, const QJsonObject &answer);
    void offerOrder(qsizetype chapterIndex, const QJsonObject &answer);
    void order(qsizetype chapterIndex, qint64 count, const QString &address);
    void signInBySms();
    void failOrder();

    /// The sign-in code of the last sign-in that the user accepted.
    QString m_rm;
    /// The chapter whose page asked for the sign-in.
    qsizetype m_currentChapterIndex = 0;
    /// By chapter index.
    InFlightRequests<qsizetype, NetworkError, std::optional<QJsonObject>> m_chapterPages;
};

} // namespace ql
