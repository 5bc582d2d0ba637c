#pragma once

#include "PageEngine/Controllers/PagingReaderController.h"

namespace ql {

/// Reads an EPUB book. Its footer counts the chapter's pages, and a chapter that is blank or
/// missing is an error page that the reader can turn past.
class QLEpubReaderController : public PagingReaderController, public ChapterLinks
{
public:
    using PagingReaderController::PagingReaderController;
    ~QLEpubReaderController() override;

    QString rcPageContent() const override;

    const ChapterLinks *chapterLinks() const override { return this; }
    std::optional<qsizetype> chapterIndexForLink(const QString &link) const override;

protected:
    std::shared_ptr<ChapterContentManager> makePaginator(qsizetype chapterIndex) override;
    void completePage(BookPageVC &page) override;
    void jumpEnded() override;

private:
    void showProgressIfLong(qsizetype htmlLength);
    void hideProgress();

    bool m_showsProgress = false;
};

} // namespace ql
