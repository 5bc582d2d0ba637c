#pragma once

#include "Platform/Ui/Screen.h"

namespace ql {

/// The base of almost every screen: portrait only, with hooks for its texts in the chosen script.
class QLBaseViewController : public Screen
{
protected:
    QLBaseViewController();

    /// An override builds its widgets first and calls this last, since it labels them.
    void viewDidLoad() override;

    /// Sets the screen's fixed texts. Runs once, at load.
    virtual void setupSTText() {}

    /// The script has changed. Runs also while the screen is covered.
    virtual void handleLanguageChangeNotification() {}

private:
    void registerNotificationListenToAppSetting();
};

} // namespace ql
