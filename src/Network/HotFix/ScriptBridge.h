#pragma once

#include <QMap>
#include <QObject>
#include <QVariant>

namespace ql {

/// All that a fix script can reach of the application, as the global object "quillane": the
/// online parameters, the developer switches, a toast and the error log. It lives on the thread
/// that runs the scripts; what belongs to the main thread is handed there, and the switches are
/// read from a copy taken on the main thread before the scripts began.
class ScriptBridge : public QObject
{
    Q_OBJECT

public:
    using Switches = QMap<QString, bool>;

    explicit ScriptBridge(Switches developerSwitches);

    /// A null value for a name that is not set.
    Q_INVOKABLE QVariant onlineParameter(const QString &name) const;
    Q_INVOKABLE void setOnlineParameter(const QString &name, const QString &value);

    /// "alertNetworkError", "showTokenRefresh" or "showToBottomButton"; false for any other name.
    Q_INVOKABLE bool developerSwitch(const QString &name) const;
    Q_INVOKABLE void setDeveloperSwitch(const QString &name, bool on);

    Q_INVOKABLE void toast(const QString &text);

    /// Records a public error, for a code of the error log's table.
    Q_INVOKABLE void logError(int code, const QString &message);

    /// The developer switches as they stand on the main thread.
    static Switches currentSwitches();

private:
    Switches m_switches;
};

} // namespace ql
