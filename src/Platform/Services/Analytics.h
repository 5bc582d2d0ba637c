#pragma once

#include <QMap>
#include <QString>

#include <functional>

namespace ql {

/// Usage events. They are counted in memory and written to the logging category
/// "quillane.analytics"; none leaves the machine. Safe on any thread.
namespace Analytics {

struct Setup
{
    QString appKey;
    int reportPolicy = 0;
    QString channel;
    QString appVersion;
};

void start(const Setup &setup);
void event(const QString &name, const QString &label = {});

/// How often the event has come in this run with exactly this label.
int eventCount(const QString &name, const QString &label = {});

} // namespace Analytics

/// Named switches and texts that the server sets. The last ones fetched outlast a restart.
namespace AnalyticsOnlineParameter {

/// A null text for a name that is not set. Safe on any thread.
QString value(const QString &name);

/// Fetches <host>/online-parameters, a flat JSON object, and calls `done` whatever the outcome.
/// A failure keeps the earlier parameters. Main thread only.
void update(const QString &host, std::function<void()> done = {});

void replaceAll(const QMap<QString, QString> &parameters);

/// Sets one, as a fix of the running version may; a null text takes it away. Safe on any thread.
void setValue(const QString &name, const QString &text);

} // namespace AnalyticsOnlineParameter

} // namespace ql
