#include "BenchSupport.h"

#include <QTemporaryDir>

namespace ql::bench {

void isolate(const QTemporaryDir &home)
{
    qputenv("QUILLANE_HOME", home.filePath("home").toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

StallWatch::StallWatch()
{
    m_beat.callOnTimeout([this] { m_longest = std::max(m_longest, m_sinceBeat.restart()); });
    m_sinceBeat.start();
    m_beat.start(1);
}

} // namespace ql::bench
