#include "Foundation/Archive/ArchiveExtractor.h"

#include "Foundation/Archive/MemberWriter.h"
#include "Foundation/Archive/UnpackProcess.h"
#include "Foundation/Archive/ZipReader.h"
#include "Platform/Core/Home.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <deque>
#include <optional>
#include <thread>
#include <vector>

namespace ql {

namespace {

DiskBudget diskBudget(const QString &archivePath, const ExtractionLimits &limits)
{
    const qint64 allowance =
        std::max(limits.minimumBudget, QFileInfo(archivePath).size() * limits.expansionFactor);
    return {allowance, *limits.room};
}

Status unpackMembers(const ZipReader &zip, const QStringList &names, MemberWriter &writer)
{
    const auto append = [&](QByteArrayView bytes) { return writer.append(bytes); };
    for (const QString &name : names) {
        if (Status begun = writer.beginFile(name); !begun)
            return begun;
        if (Status written = zip.stream(name, append); !written)
            return written;
    }
    return success;
}

/// Whether two members would meet on disk: at one path, or as a file where another needs a folder.
bool haveCollidingPaths(const QStringList &paths)
{
    QSet<QString> files(paths.cbegin(), paths.cend());
    if (files.size() != paths.size())
        return true;
    for (const QString &path : paths) {
        for (qsizetype slash = path.indexOf('/'); slash >= 0;
             slash = path.indexOf('/', slash + 1)) {
            if (files.contains(path.first(slash)))
                return true;
        }
    }
    return false;
}

/// Inflating is most of the work of a large archive, so its members are unpacked in a few runs
/// side by side, each in archive order. Only when no two members meet on disk and even their
/// declared sizes fit the budget: then no run can fail where a single one would have gone on.
QList<QStringList> runsOf(const ZipReader &zip, const DiskBudget &budget)
{
    constexpr quint64 worthSharing = 8 << 20;
    constexpr int mostRuns = 3;
    const qint64 room = std::min(budget.allowance, budget.room.left().value_or(budget.allowance));
    const QStringList &names = zip.fileNames();
    const int runs = std::min(mostRuns, QThread::idealThreadCount());
    QStringList paths;
    quint64 total = 0;
    qint64 cost = 0;
    for (const QString &name : names) {
        const std::optional<QString> path = MemberWriter::pathOf(name);
        if (!path)
            return {names};
        paths.append(*path);
        total += zip.declaredSize(name);
        cost += MemberWriter::costOf(
            *path, qint64(std::min<quint64>(zip.declaredSize(name), quint64(room))));
    }
    if (runs < 2 || total < worthSharing || cost > room || haveCollidingPaths(paths))
        return {names};

    QList<QStringList> shares(1);
    quint64 taken = 0;
    for (const QString &name : names) {
        const bool isFull = taken >= total * quint64(shares.size()) / quint64(runs);
        if (isFull && shares.size() < runs && !shares.last().isEmpty())
            shares.append(QStringList());
        shares.last().append(name);
        taken += zip.declaredSize(name);
    }
    return shares;
}

/// What the members would take of the budget at their declared sizes, which they cannot exceed.
quint64 declaredCost(const ZipReader &zip)
{
    // Far beyond any budget, and far from wrapping the sum.
    constexpr quint64 beyondAny = quint64(1) << 60;
    quint64 cost = 0;
    for (const QString &name : zip.fileNames()) {
        // An unsafe name fails the archive later.
        const std::optional<QString> path = MemberWriter::pathOf(name);
        const quint64 size = std::min(zip.declaredSize(name), beyondAny);
        cost = std::min(cost + (path ? quint64(MemberWriter::costOf(*path, qint64(size))) : 0),
                        beyondAny);
    }
    return cost;
}

Result<QStringList> unpackZip(const QString &archivePath, const QString &folder,
                              const DiskBudget &budget)
{
    const Result<ZipReader> zip = ZipReader::open(archivePath);
    if (!zip)
        return zip.failure();
    // Judged before the room, so that a hostile archive is not taken for one that does not fit.
    if (declaredCost(*zip) > quint64(budget.allowance))
        return Failure{"The archive unpacks to more than an archive of its size may"};

    const QList<QStringList> runs = runsOf(*zip, budget);
    std::vector<std::optional<Status>> outcomes(runs.size());
    std::deque<MemberWriter> writers;
    for (qsizetype run = 0; run < runs.size(); ++run)
        writers.emplace_back(folder, budget);
    {
        // Each run reads through an archive of its own, since one has a single read position.
        std::vector<std::jthread> others;
        for (qsizetype run = 1; run < runs.size(); ++run) {
            others.emplace_back([&, run] {
                const Result<ZipReader> own = zip->reopened();
                outcomes[run] = own ? unpackMembers(*own, runs[run], writers[run]) : own.failure();
            });
        }
        outcomes[0] = unpackMembers(*zip, runs[0], writers[0]);
    }

    QStringList files;
    for (qsizetype run = 0; run < runs.size(); ++run) {
        if (!*outcomes[run])
            return outcomes[run]->failure();
        files += writers[run].files();
    }
    for (MemberWriter &writer : writers)
        writer.keep();
    return files;
}

} // namespace

Result<QStringList> extractArchive(const QString &archivePath, ArchiveFormat format,
                                   const QString &destination, const ExtractionLimits &limits)
{
    const QTemporaryDir staging(Home::temporary() + "/unpack-XXXXXX");
    const QString folder = staging.filePath("members");
    if (!staging.isValid() || !QDir().mkdir(folder))
        return Failure{"Cannot make a folder to unpack into"};

    const DiskBudget budget = diskBudget(archivePath, limits);
    Result<QStringList> files = QStringList();
    if (format == ArchiveFormat::Zip) {
        files = unpackZip(archivePath, folder, budget);
    } else {
        MemberWriter writer(folder, budget);
        const Status unpacked = unpackInChildProcess(archivePath, format, limits, writer);
        files = unpacked ? Result(writer.files()) : unpacked.failure();
        if (unpacked)
            writer.keep();
    }
    if (!files)
        return files.failure();

    const QString target = QDir::cleanPath(destination);
    QDir().mkpath(QFileInfo(target).path());
    QDir().rmdir(target);
    if (!QDir().rename(folder, target))
        return Failure{"Cannot move the unpacked files to " + target};
    return files;
}

} // namespace ql
