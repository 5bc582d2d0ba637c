/*
 * Turns a command line into an OpenRequest and settles which process serves it: one already
 * running, which receives the request as a message, or this one. The first instance starts the
 * local content server if the settings want it, writes the server's addresses into the shared
 * configuration, and then shows the application and runs the event loop. Requests from later
 * starts arrive while that loop runs and go to the same delegate.
 */
#include "App/Launch/CrashHandler.h"
#include "App/QLAppDelegate.h"
#include "Foundation/Config/Config.h"
#include "LocalServer/Server.h"
#include "Platform/Application/LifeCycle.h"
#include "Platform/Application/SingleInstance.h"
#include "Platform/Core/Home.h"
#include "Platform/Process.h"
#include "Platform/Services/PerformanceMonitor.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

using namespace ql;

namespace {

// Runs after start() has succeeded; otherwise the configured addresses stay as they were.
void pointAt(const server::Server &local)
{
    using Config::LocalService;
    using server::Origin;
    Config::setLocalServerAddress(local.baseUrl());
    // The first element spells out std::pair, and the braced ones after it take that type.
    for (const auto &[service, origin] : {std::pair{LocalService::OpenWeb, Origin::OpenWeb},
                                          {LocalService::WoRead, Origin::WoRead},
                                          {LocalService::HeRead, Origin::HeRead}})
        Config::setLocalServiceAddress(service, local.baseUrl(origin));
    // The carrier has no origin of its own: its address is a path below HeRead's, so it cannot
    // join the loop.
    Config::setLocalServiceAddress(LocalService::TextMessageCarrier,
                                   local.baseUrl(Origin::HeRead) + server::kCarrierMessagePath);
}

/// The port that the settings name, or 0 for the one of last time or any free one.
quint16 localServerPort()
{
    const QString setting = Config::text("localServerPort").trimmed();
    if (setting.isEmpty())
        return 0;
    bool isNumber = false;
    const uint port = setting.toUInt(&isNumber);
    // "8080" gives 8080, while "0", "-1", "70000" and "abc" all end in the warning and 0.
    if (isNumber && port > 0 && port <= 65535)
        return quint16(port);
    qWarning("localServerPort is no port: %s; the local server takes a free one",
             qPrintable(setting));
    return 0;
}

/// Without a server the application still opens what is on the shelf.
std::unique_ptr<server::Server> startLocalServer()
{
    if (!Config::usesLocalServer())
        return nullptr;

    // The object is returned even when start() fails, so a non-null result does not mean that a
    // server is running.
    auto local = std::make_unique<server::Server>(
        server::Options{.dataFolder = Home::library() + "/Server",
                        .port = localServerPort(),
                        .offersNewUserGift = true,
                        .woReadSecret = Config::text("woReadSecret"),
                        .heReadServiceNumber = Config::text("heReadServiceNumber")});
    if (local->start())
        pointAt(*local);
    else
        qWarning("The local server did not start");
    return local;
}

int runAsFirstInstance(SingleInstance &instance, const OpenRequest &request)
{
    LifeCycle::quitOnTerminationSignals();
    PerformanceMonitor::watchMainThread();
    // Comes before the delegate, so that the service addresses are set when launching begins.
    // Locals are destroyed in reverse order, so the delegate also goes before the server.
    const std::unique_ptr<server::Server> localServer = startLocalServer();

    QLAppDelegate delegate;
    instance.onMessage = [&delegate](const QByteArray &message) {
        delegate.applicationWasStartedAgain(OpenRequest::fromJson(message));
    };
    delegate.applicationDidFinishLaunchingWithOptions(request);

    // The status is kept so that terminate() runs after the loop has ended but before the delegate
    // and the server are destroyed.
    const int status = QApplication::exec();
    LifeCycle::terminate();
    return status;
}

// Works from argv because the request is parsed before the Process object exists. The program's
// own name stays in the list as element 0.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

int run(int argc, char *argv[])
{
    // --help has to answer where there is no display to open.
    Process::nameProgram();
    const OpenRequest request = OpenRequest::fromCommandLine(argumentsOf(argc, argv));
    const Process process(argc, argv);

    SingleInstance instance;
    // The request travels as JSON, which the onMessage handler of the first instance parses back.
    const SingleInstance::Role role = instance.claimOrHandOver(request.toJson());
    if (role == SingleInstance::Role::First)
        return runAsFirstInstance(instance, request);
    if (role == SingleInstance::Role::HandedOver)
        return EXIT_SUCCESS;

    qCritical("%s cannot be opened, or is held by a process that does not answer",
              qUtf8Printable(Home::path()));
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char *argv[])
{
    PerformanceMonitor::start();
    return runGuarded([&] { return run(argc, argv); });
}
