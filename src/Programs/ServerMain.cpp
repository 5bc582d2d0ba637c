/*
 * Runs the content server as a console program, without a window. The command line becomes
 * server::Options, the server starts, and its base address goes to standard output for whoever
 * launched it. The main thread then sleeps until SIGINT or SIGTERM arrives and leaves by the
 * normal return, so that the server is destroyed in order. The exit status is 0 after such a
 * signal, 1 when the server cannot start and 2 for a bad port or a stray argument.
 */
#include "LocalServer/Server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>

namespace {

/// Ends the program, with a message, when the command line is wrong or asks for help.
ql::server::Options parseCommandLine(const QCoreApplication &application)
{
    // GenericDataLocation is shared by all programs of the user, so the path adds a folder name of
    // its own.
    const QString usualFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/quillane-server";
    const QCommandLineOption data("data", "Keep accounts and purchases in <folder>.", "folder",
                                  usualFolder);
    const QCommandLineOption catalogue(
        "catalogue", "Sell the text files of <folder> in place of the sample books.", "folder");
    // The default "0" parses as a number, so leaving the option out passes the port check below.
    const QCommandLineOption port("port", "Listen on <port>, not on the one of last time.", "port",
                                  "0");
    const QCommandLineOption ads("ads", "Advertise the catalogue's books.");
    const QCommandLineOption nativeAds("native-ads", "Give the catalogue's books as native ads.");

    QCommandLineParser parser;
    parser.setApplicationDescription("Quillane's content server, on this machine's loopback.");
    parser.addHelpOption();
    const QCommandLineOption woReadSecret(
        "woread-secret", "Check the WoRead passcodes with <secret>; without it WoRead refuses all.",
        "secret");
    const QCommandLineOption heReadNumber(
        "heread-service-number", "Take HeRead sign-in messages sent to <number>.", "number");
    parser.addOptions({data, catalogue, port, ads, nativeAds, woReadSecret, heReadNumber});
    // Exits by itself on --help or an unknown option.
    parser.process(application);

    bool isPort = false;
    // toUShort() sets isPort while the options are being filled, so the check has to follow.
    // "70000" and "abc" both leave it false.
    ql::server::Options options{.dataFolder = parser.value(data),
                                .catalogueFolder = parser.value(catalogue),
                                .port = parser.value(port).toUShort(&isPort),
                                .servesAds = parser.isSet(ads),
                                .servesNativeAds = parser.isSet(nativeAds),
                                .offersNewUserGift = true,
                                .woReadSecret = parser.value(woReadSecret),
                                .heReadServiceNumber = parser.value(heReadNumber)};
    // A bare word, such as a folder given without --data, is refused too. showHelp() does not
    // return; it exits with status 2.
    if (!isPort || !parser.positionalArguments().isEmpty())
        parser.showHelp(2);
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    // New threads inherit this mask. A thread that left the signals unblocked could take one with
    // its default action, which ends the process without destroying the server.
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    const QCoreApplication application(argc, argv);
    ql::server::Server server(parseCommandLine(application));
    if (!server.start()) {
        std::fputs("Cannot start: the port is taken or the data folder is not writable.\n", stderr);
        return 1;
    }
    std::puts(qPrintable(server.baseUrl()));
    // Standard output is fully buffered when it is a pipe, so without the flush a launching
    // program would not see the address while the server runs.
    std::fflush(stdout);

    int received = 0;
    sigwait(&endSignals, &received);
    return 0;
}
