#pragma once

#include "Bookshelf/Header/HeaderPanel.h"
#include "Foundation/Ads/Adv.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>

namespace ql {

class Label;

/// The header above the shelf: a one-line strip with a tag ("推荐" for a server item, "福利" for
/// the daily sign-in) that unfolds a panel for five seconds each time it shows, and folds or
/// unfolds on a tap. While a pointer rests over the shelf, whatever the header does on its own that
/// would move the covers waits until it leaves. Closed, it stays away for the rest of the day.
class QLBookShelfTopVC : public QLBaseViewController
{
public:
    static constexpr int stripHeight = 36;
    static constexpr int foldMs = 5000;

    QLBookShelfTopVC();

    /// The panel's actions; false when refused.
    std::function<bool(HeaderAction action, const QVariant &object)> wantToDoActionObject;
    /// The height that the shelf should give the header.
    std::function<void(int height)> wantToChangeHeight;

    void updateContentData();
    bool checkNeedsShowAgain() const;
    bool checkNeedsUpdateSigninState() const;
    void updateSigninState();
    void updateSTTopVC();

    void handleStayedRecommendTapGesture();
    void closeTopVC();
    int wantedHeight() const { return m_height; }
    bool isUnfolded() const { return m_isUnfolded; }
    bool isClosedForToday() const { return m_notShowToday; }
    HeaderPanel *bottomChildVC() const { return m_bottomChildVC; }
    QString tagText() const;
    QString stripText() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidLayoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static AdvPtr filterOneAdvSatisfiedFromAdvs(const QList<AdvPtr> &advs);
    void takePanel(HeaderPanel *panel);
    void pendToShowContent();
    void changeUnlessPointedAt(std::function<void()> change);
    void pendToHideContent();
    void showContent();
    void hideContent();
    bool isBookShelfAtTop() const;
    void setHeight(int height);

    QWidget *m_stayedRecommendView = nullptr;
    /// Holds the panel under the strip and cuts it off at the header's lower inset.
    QWidget *m_contentView = nullptr;
    Label *m_orangeTipLabel = nullptr;
    Label *m_recommendLabel = nullptr;
    QPointer<HeaderPanel> m_bottomChildVC;
    AdvPtr m_showingAdv;
    QTimer m_showingTimer;
    /// A change of height held back while the pointer rests over the shelf.
    std::function<void()> m_heldChange;
    bool m_pendingShow = false;
    bool m_pendingHide = false;
    bool m_notShowToday = false;
    bool m_isUnfolded = false;
    QDateTime m_dateOfCloseTopVC;
    int m_height = 0;
};

} // namespace ql
