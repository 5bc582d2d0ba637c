#include "Support/ProcessEnd.h"

#include "Support/Files.h"

#include <QObject>
#include <QThread>

#include <chrono>
#include <future>

namespace ql::test {

namespace {

/// Far longer than a thread takes to start and run one call on a busy machine.
constexpr std::chrono::seconds takingLimit(10);

} // namespace

void recordWhetherItsEndIsTaken(const QObject &object, const QString &file)
{
    QObject::connect(&object, &QObject::destroyed, [file] {
        QThread thread;
        std::promise<void> taken;
        QObject worker;
        worker.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(
            &worker, [&taken] { taken.set_value(); }, Qt::QueuedConnection);
        const bool isTaken = taken.get_future().wait_for(takingLimit) == std::future_status::ready;
        thread.quit();
        thread.wait();
        writeFile(file, isTaken ? "taken" : "lost");
    });
}

} // namespace ql::test
