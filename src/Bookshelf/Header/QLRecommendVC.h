#pragma once

#include "Bookshelf/Header/HeaderPanel.h"
#include "Foundation/Ads/Adv.h"
#include "Foundation/Books/Book.h"

class QLabel;

namespace ql {

class Label;

/// The header panel of a server item: a recommended book with "read now" and "add to shelf", a
/// book list, or a banner.
class QLRecommendVC : public HeaderPanel
{
public:
    explicit QLRecommendVC(AdvPtr recommendContent);

    void getContentDataWithCompletionBlock(Loaded completion) override;
    void updateSTContent() override;
    int panelHeight(int width) const override;

    void handleReadAtOnceAction();
    void handleAddToBookShelfAction();
    void handleLookBookListAction();
    void handleBannerTapAction();

protected:
    void viewDidLoad() override;

private:
    void setupRecommendBookView();
    void setupRecommendBookList();
    void setupBanner(const QImage &image);
    void getBookInfoOfBookWithBidWithCompletionBlock(const QString &bookId,
                                                     std::function<void(BookPtr)> completion);

    AdvPtr m_recommendContent;
    QLabel *m_picture = nullptr;
    Label *m_title = nullptr;
    Label *m_content = nullptr;
    Label *m_author = nullptr;
    QList<QWidget *> m_buttons;
    QSize m_bannerSize;
};

} // namespace ql
