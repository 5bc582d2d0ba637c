#pragma once

#include "Shell/QLBaseViewController.h"

#include <QPointer>

namespace ql {

class Button;
class Label;
class Switch;

/// The developer switches, with a few tools for testers: which server the build talks to, every
/// shelf book with or without copyright, a token the server rejects, an upload of the whole error
/// log and the way to the force-press test. The switches act at once and are written to their
/// file when the screen is left.
class UserConfigVC : public QLBaseViewController
{
public:
    UserConfigVC();

    /// What clearToken() puts in place of the token.
    static constexpr QLatin1String rejectedToken{"0000000000"};

    void clearToken();

protected:
    void viewDidLoad() override;
    void viewWillDisappear() override;

private:
    void createView();
    void setupAbountServerType();
    void setupAbountCopywriteType();
    void handleCopywriteSwitchAction(bool on);
    void uploadLogAction(bool on);
    void showToast(bool on);
    void handleShowToBottomBtn(bool on);
    void button();

    Switch *m_showLogSwitch = nullptr;
    Switch *m_showTokenRefresh = nullptr;
    Switch *m_showToBottomBtnTypeSwitch = nullptr;
    Label *m_showingServerTypeLabel = nullptr;
    QWidget *m_copywriteRow = nullptr;
    Label *m_showingBookCopywriteTypeLabel = nullptr;
    Switch *m_changeBookCopywriteTypeSwitch = nullptr;
    Switch *m_uploadLogSwitch = nullptr;
    QPointer<QWidget> m_testButton;
};

} // namespace ql
