#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>

#include <functional>

namespace ql {

/// The ad network's native ads: it loads ads for a placement, is told which view shows one and
/// which one the user tapped. Here the network is the content server's "/native-ads", which
/// answers only when it is told to; nothing leaves the machine by default. Main thread only.
class NativeAdLoader : public QObject
{
public:
    /// Each ad's properties: "id", "icon", "title", "desc" and "url", where a tap leads.
    using AdData = QVariantMap;

    /// Called in a later turn of the event loop than the request.
    struct Delegate
    {
        std::function<void(const QList<AdData> &ads)> nativeAdSuccessToLoad;
        std::function<void(const QString &error)> nativeAdFailToLoad;
        std::function<void()> nativeAdWillPresentScreen;
        std::function<void()> nativeAdApplicationWillEnterBackground;
    };

    NativeAdLoader(QString appKey, QString placementId, QObject *parent = nullptr);

    /// Where the network answers: the content server's address.
    static void setServer(const QString &host);

    Delegate delegate;
    QPointer<QWidget> presentingScreen;

    void loadAdData(int count);
    /// The view that shows the ad, so that the network can tell whether it was seen.
    void attachAdToView(const AdData &ad, QWidget *view);
    QWidget *viewOfAttachedAd() const { return m_attachedView; }
    /// Counts the click and gives the address that the network wants opened; the caller opens it.
    QUrl reportClick(const AdData &ad);

private:
    QString m_appKey;
    QString m_placementId;
    QPointer<QWidget> m_attachedView;
};

} // namespace ql
