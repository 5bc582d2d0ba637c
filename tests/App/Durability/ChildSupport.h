#pragma once

#include "Foundation/Account/UserManager2.h"
#include "ServerSupport/Calls.h"
#include "Support/Files.h"

#include <QSaveFile>
#include <QTest>

/// What the child processes of the kill tests share. Their content server runs in the parent, so
/// that it outlives each kill; the parent names it in the child's settings.
namespace ql::test {

inline void pointChildAt(const QString &home, const QString &serverUrl)
{
    writeFile(home + "/settings.ini", "contentHost=" + serverUrl.toUtf8() + '\n');
}

/// Signs in as a guest on the first start, and stays signed in after that, as a restarted program
/// does.
inline void signInOnce()
{
    if (UserManager2::cachedUser())
        return;
    const UserPtr user = call(NetworkService::visitorLoginWithRequestCompletionBlcok,
                              LoginAndRegisterRequest{.idfa = "killed-device"})
                             .resultModel;
    QVERIFY(user);
    // The account key, as the account layer gives a guest one.
    user->unId = QString(user->un).replace("书友", "traveller");
    UserManager2::cacheUser(user);
}

/// A report to the next process, whole or not at all whenever the kill falls.
inline void writeReport(const QString &path, const QByteArray &content)
{
    QSaveFile report(path);
    QVERIFY(report.open(QFile::WriteOnly));
    report.write(content);
    QVERIFY(report.commit());
}

} // namespace ql::test
