/*
 * Counts usage events and keeps the parameters that the server sets, both in one State behind one
 * mutex. The parameters begin with those saved in the user defaults, and each later change is
 * written back there. A fetch parses the reply outside the lock and then swaps in the whole set
 * through replaceAll().
 */
#include "Platform/Services/Analytics.h"

#include "Platform/Core/ApplicationOwned.h"
#include "Platform/Core/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <mutex>
#include <optional>

namespace ql {

namespace {

Q_LOGGING_CATEGORY(analyticsLog, "quillane.analytics", QtWarningMsg)

constexpr QLatin1String kParametersKey("onlineParameters");
constexpr int kFetchTimeoutMs = 20'000;

struct State
{
    std::mutex mutex;
    QMap<std::pair<QString, QString>, int> eventCounts;
    // Read once, when state() is first used: the values saved by an earlier run hold until a fetch
    // or setValue() changes them.
    QVariantMap parameters = UserDefaults::value(kParametersKey).toMap();
};

State &state()
{
    static State instance;
    return instance;
}

// Nothing for a body that is no JSON object, which tells a bad reply from an empty set: "{}" gives
// an empty map, and that clears the parameters.
std::optional<QMap<QString, QString>> parseParameters(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;

    QMap<QString, QString> parameters;
    const QJsonObject object = document.object();
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        // Numbers become texts and other kinds are left out: {"a": 3, "b": true} gives only "a"
        // with "3".
        if (entry->isString() || entry->isDouble())
            parameters.insert(entry.key(), entry->toVariant().toString());
    }
    return parameters;
}

} // namespace

void Analytics::start(const Setup &setup)
{
    qCInfo(analyticsLog) << "version" << setup.appVersion << "on channel" << setup.channel
                         << "with report policy" << setup.reportPolicy;
}

void Analytics::event(const QString &name, const QString &label)
{
    qCInfo(analyticsLog) << name << label;
    const std::scoped_lock lock(state().mutex);
    // A pair not seen before starts from 0. The count grows whether or not the category is
    // switched on for logging.
    ++state().eventCounts[{name, label}];
}

int Analytics::eventCount(const QString &name, const QString &label)
{
    const std::scoped_lock lock(state().mutex);
    return state().eventCounts.value({name, label});
}

QString AnalyticsOnlineParameter::value(const QString &name)
{
    const std::scoped_lock lock(state().mutex);
    return state().parameters.value(name).toString();
}

void AnalyticsOnlineParameter::update(const QString &host, std::function<void()> done)
{
    auto *network = giveToTheApplication(new QNetworkAccessManager);
    network->setTransferTimeout(kFetchTimeoutMs);
    QNetworkReply *reply = network->get(QNetworkRequest(QUrl(host + "/online-parameters")));
    QObject::connect(reply, &QNetworkReply::finished, network, [network, reply, done] {
        network->deleteLater();
        if (reply->error() == QNetworkReply::NoError) {
            if (const auto parameters = parseParameters(reply->readAll()))
                replaceAll(*parameters);
        }
        // replaceAll() has released the mutex by now, so `done` may call value() and finds the new
        // parameters.
        if (done)
            done();
    });
}

void AnalyticsOnlineParameter::replaceAll(const QMap<QString, QString> &parameters)
{
    // The lock covers the saving too, so changes from two threads are saved in the order in which
    // they were made.
    const std::scoped_lock lock(state().mutex);
    state().parameters.clear();
    for (const auto &[name, text] : parameters.asKeyValueRange())
        state().parameters.insert(name, text);
    UserDefaults::setValue(kParametersKey, state().parameters);
}

void AnalyticsOnlineParameter::setValue(const QString &name, const QString &text)
{
    const std::scoped_lock lock(state().mutex);
    // Only a null text removes the parameter; one that is empty but not null is stored as a value.
    if (text.isNull())
        state().parameters.remove(name);
    else
        state().parameters.insert(name, text);
    UserDefaults::setValue(kParametersKey, state().parameters);
}

} // namespace ql
