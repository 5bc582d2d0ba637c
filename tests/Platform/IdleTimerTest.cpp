/*
 * Plays the desktop's screen saver service on a private D-Bus and watches how IdleTimer takes and
 * returns inhibitions. The service runs in the test's own thread, so its answers come only while
 * the event loop runs, as it does inside the QTRY macros.
 */
#include "Platform/Device/IdleTimer.h"
#include "Support/Test.h"

#include <QDBusConnection>
#include <QProcess>
#include <QSet>

using namespace ql;

// Qt exports the slots under their C++ names and the interface under the class info, so both have
// to match what the client calls.
class ScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QSet<uint> cookies;
    uint lastCookie = 0;

public slots:
    // Cookies count up from 1. The set holds the inhibitions still open, while lastCookie tells
    // how many were ever granted.
    uint Inhibit(const QString &, const QString &) { return *cookies.insert(++lastCookie); }
    void UnInhibit(uint cookie) { cookies.remove(cookie); }
};

class IdleTimerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        QVERIFY(m_bus.waitForReadyRead());
        const QByteArray address = m_bus.readLine().trimmed();
        // Set before IdleTimer is first used, because Qt reads the address when it opens the
        // session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

        QDBusConnection desktop = QDBusConnection::connectToBus(QString(address), "desktop");
        QVERIFY(desktop.registerService("org.freedesktop.ScreenSaver"));
        QVERIFY(desktop.registerObject("/org/freedesktop/ScreenSaver", &m_saver,
                                       QDBusConnection::ExportAllSlots));
    }

    void holdsOneInhibitionAndGivesItBack()
    {
        IdleTimer::setDisabled(true);
        IdleTimer::setDisabled(true);
        // Two calls in a row may take one inhibition only.
        QTRY_COMPARE(m_saver.cookies.size(), 1);
        IdleTimer::setDisabled(false);
        QTRY_VERIFY(m_saver.cookies.isEmpty());

        // This time the wish is withdrawn before the answer comes.
        IdleTimer::setDisabled(true);
        IdleTimer::setDisabled(false);
        // The set is empty from the start, so lastCookie is checked too: 2 proves that the second
        // request arrived and was then given back.
        QTRY_VERIFY(m_saver.lastCookie == 2 && m_saver.cookies.isEmpty());
    }

    void cleanupTestCase()
    {
        m_bus.terminate();
        m_bus.waitForFinished();
    }

private:
    QProcess m_bus;
    ScreenSaver m_saver;
};

QL_TEST(IdleTimerTest)
#include "IdleTimerTest.moc"
