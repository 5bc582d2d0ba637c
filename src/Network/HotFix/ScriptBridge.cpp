/*
 * Answers calls from the fix scripts out of a private copy of the developer switches, so that a
 * script does not read the user's settings from its own thread. Switch changes and toasts are
 * posted to the main thread, while online parameters go straight to their store.
 */
#include "Network/HotFix/ScriptBridge.h"

#include "Foundation/Config/UserConfig.h"
#include "Foundation/Log/LoggerManager.h"
#include "Platform/Core/Queues.h"
#include "Platform/Services/Analytics.h"
#include "Shell/Dialogs/ViewUtils.h"

namespace ql {

namespace {

constexpr QLatin1String alertNetworkError("alertNetworkError");
constexpr QLatin1String showTokenRefresh("showTokenRefresh");
constexpr QLatin1String showToBottomButton("showToBottomButton");

void applySwitch(const QString &name, bool on)
{
    UserConfig &config = UserConfig::sharedInstance();
    if (name == alertNetworkError)
        config.setAlertNetworkError(on);
    else if (name == showTokenRefresh)
        config.setShowTokenRefresh(on);
    else if (name == showToBottomButton)
        config.setShowToBottomBtn(on);
    else
        return;
    config.synchronize();
}

} // namespace

ScriptBridge::ScriptBridge(Switches developerSwitches)
    : m_switches(std::move(developerSwitches))
{}

ScriptBridge::Switches ScriptBridge::currentSwitches()
{
    const UserConfig &config = UserConfig::sharedInstance();
    return {{alertNetworkError, config.isAlertNetworkError()},
            {showTokenRefresh, config.showTokenRefresh()},
            {showToBottomButton, config.isShowToBottomBtn()}};
}

QVariant ScriptBridge::onlineParameter(const QString &name) const
{
    const QString value = AnalyticsOnlineParameter::value(name);
    // A missing parameter reaches the script as undefined, an empty one as an empty text.
    return value.isNull() ? QVariant() : QVariant(value);
}

void ScriptBridge::setOnlineParameter(const QString &name, const QString &value)
{
    AnalyticsOnlineParameter::setValue(name, value);
}

bool ScriptBridge::developerSwitch(const QString &name) const
{
    return m_switches.value(name, false);
}

void ScriptBridge::setDeveloperSwitch(const QString &name, bool on)
{
    // A name that was not among the initial switches is ignored, so a script cannot add one.
    if (!m_switches.contains(name))
        return;
    // The copy changes at once, so developerSwitch() returns the new value even before the main
    // thread has stored it.
    m_switches[name] = on;
    postToMainThread([name, on] { applySwitch(name, on); });
}

void ScriptBridge::toast(const QString &text)
{
    postToMainThread([text] { ViewUtils::showToast(text); });
}

void ScriptBridge::logError(int code, const QString &message)
{
    constexpr int firstBookError = 2101;
    // 2100 is still logged; 2101 and all codes above it are dropped.
    if (code >= firstBookError)
        return;
    LoggerManager::logPWithErrorCodeMessage(LogErrorCode(code), LoggerManager::DDLog(message));
}

} // namespace ql
