#pragma once

#include <QMap>
#include <QString>

namespace ql {

/// The switches of the developer screen, kept in Library/UserConfig.plist. Main thread only.
class UserConfig
{
public:
    static UserConfig &sharedInstance();

    /// Show an alert with the details of every failed request.
    bool isAlertNetworkError() const;
    void setAlertNetworkError(bool on);

    /// Show the outcome of every token renewal.
    bool showTokenRefresh() const;
    void setShowTokenRefresh(bool on);

    bool isShowToBottomBtn() const;
    void setShowToBottomBtn(bool on);

    /// Writes the file. Until then a change lives in memory only.
    void synchronize() const;

    QMap<QString, bool> configDictionary;

private:
    UserConfig();
};

} // namespace ql
