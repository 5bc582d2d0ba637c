#pragma once

#include "Bookshelf/Header/HeaderPanel.h"

#include <QDateTime>

namespace ql {

class Button;
class SignInWeek;

/// The daily sign-in card under the header's "福利" strip: the seven days of this sign-in week
/// with those already signed, "sign in now" and "more gifts".
class QLSignInVC : public HeaderPanel
{
public:
    static constexpr int dayCount = 7;

    QLSignInVC();

    /// Ready when the reader has yet to sign in today; not to show when signed already.
    void getContentDataWithCompletionBlock(Loaded completion) override;
    void updateSTContent() override;
    int panelHeight(int width) const override;

    bool checkNeedsUpdateSigninState() const;
    bool isSignStateInfoOverdue() const;
    void updateContentWithSignedCountHasSignedToday(qint64 count, bool hasSignedToday);
    void handleSignInAtOnce();
    void handleMoreGitAction();

    bool hasSignedToday() const { return m_hasSignedToday; }
    /// How many days of the week show as signed, and whether the last one does.
    int daysShownDone() const;
    bool isLastDayDone() const;
    Button *signInBtn() const { return m_signInBtn; }

protected:
    void viewDidLoad() override;
    void setupSTText() override;

private:
    bool m_hasSignedToday = false;
    qint64 m_hasSignedCount = 0;
    QDateTime m_dateOfLastUpdateSignInfoSuccessfully;
    SignInWeek *m_week = nullptr;
    Button *m_signInBtn = nullptr;
    Button *m_moreGiftBtn = nullptr;
};

/// The pop-up that welcomes a new user with the gift, or congratulates on seven days signed.
class QLSignInTipAlertVC : public QLBaseViewController
{
public:
    enum class Type { NewUser = 0, SevenDays = 1 };
    static constexpr auto identifier = "QLSignInTipAlertVCIdentifier";

    static QLSignInTipAlertVC *
    alertVCWithTypeDataInfoCompletionBlock(Type type, const QVariantMap &dataInfo,
                                           std::function<void(bool confirmed)> completion);

    void handleConfirmBtnAction();
    void handleCancelBtnAction();

protected:
    void viewDidLoad() override;

private:
    QLSignInTipAlertVC() = default;

    Type m_type = Type::NewUser;
    QVariantMap m_dataInfo;
    std::function<void(bool)> m_clickBlock;
};

} // namespace ql
