#pragma once

#include "Network/HotFix/ScriptBridge.h"

#include <QJsonObject>
#include <QStringList>

// Fixes of the running version: scripts that the configuration service lists for this version.
// At launch the folder Library/HotFix is brought in step with that list, the missing scripts are
// fetched with their signatures, and each script whose detached Ed25519 signature verifies
// against the configured key runs once in a script engine that reaches only ScriptBridge. Without
// a key, or without the service's answer, nothing runs. All of it happens on the queue
// "jsfile_download_queue", off the main thread.

namespace ql {
class WorkQueue;
}

namespace ql::HotFixManager {

/// "jsfile_download_queue", on which all of it runs.
WorkQueue &downloadQueue();

/// Called once at launch, on the main thread.
void startService();

void checkHotFixFileAndDownload();

/// What an answer of the configuration service asks for.
struct Listing
{
    enum class Kind {
        /// Nothing usable: leave the folder as it is and run nothing.
        Unusable,
        /// Delete every stored script.
        Clear,
        /// Keep these scripts.
        Scripts,
    };
    Kind kind = Kind::Unusable;
    QStringList addresses;
};

/// Skips every address that is not http(s) or has no usable name.
Listing parseConfigAnswer(const QByteArray &body);

/// The name under which a script is stored: the last component of its address's path; null when
/// that is empty, "." or "..", or would be taken for a signature.
QString scriptNameOf(const QString &address);

/// The address of a script's signature.
QString signatureAddressOf(const QString &address);

/// Deletes what is no longer listed, fetches what is missing, then runs the scripts. On the queue.
void matchAndDownloadJsFiles(const QStringList &addresses, const ScriptBridge::Switches &switches);

/// Runs every stored script whose signature verifies, in the folder's order; deletes a script
/// whose signature fails, so that it is fetched again. On the queue.
void startHotFixEngine(const ScriptBridge::Switches &switches);

/// The configuration request's address, from the setting "configServiceHost".
QString configAddress();

QString hoxFixFileRootPath();
/// The stored scripts, without their signatures.
QStringList localJsFilesNames();
void deleteAllLocalJsFile();
/// Deletes the script and its signature.
void deleteLocalFileAtPath(const QString &name);

/// Longest time of one script before it is stopped.
inline constexpr int scriptTimeLimitMs = 2000;

} // namespace ql::HotFixManager
