/*
 * Looks through the system's power supplies for the machine's own battery and keeps the answer,
 * even an empty one, for 50 seconds, so that frequent callers seldom touch the file system.
 */
#include "Platform/Device/Battery.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace ql::Battery {

namespace {

std::optional<double> readLevel()
{
    const QDir supplies("/sys/class/power_supply");
    for (const QString &name : supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto attribute = [&](const char *attributeName) {
            // A missing attribute reads as empty, so a battery that states no scope still counts.
            QFile file(supplies.filePath(name) + '/' + attributeName);
            return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
        };
        // The battery of a mouse or a pen has the scope "Device".
        if (attribute("type") != "Battery" || attribute("scope") == "Device")
            continue;
        // A battery without a charge is passed over for the next supply; "87" becomes 0.87.
        if (const QByteArray percent = attribute("capacity"); !percent.isEmpty())
            return std::clamp(percent.toInt(), 0, 100) / 100.0;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> level()
{
    static std::optional<double> known;
    static QDeadlineTimer expiry(0);
    if (expiry.hasExpired()) {
        known = readLevel();
        expiry.setRemainingTime(std::chrono::seconds(50));
    }
    return known;
}

} // namespace ql::Battery
