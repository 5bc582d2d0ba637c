#pragma once

#include <QByteArrayView>
#include <QString>

#include <span>

/// The parsers that take bytes from outside, each behind one entry that any input must pass
/// without a crash, a hang or a report from the sanitizers. The same entries serve libFuzzer and
/// the test that replays the kept finds.
namespace ql::fuzz {

struct Entry
{
    const char *name;
    void (*run)(QByteArrayView data);
};

std::span<const Entry> entries();
const Entry *entryNamed(const QString &name);

/// Makes what the parsers need once per process: an application object, a home and a locale.
void prepareProcess();

} // namespace ql::fuzz
