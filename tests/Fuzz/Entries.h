#pragma once

#include "LocalBooks/Formats/LocalFormat.h"

#include <QString>

#include <span>

/// The parsers that take bytes from outside, each behind one entry that any input must pass
/// without a crash, a hang or a report from the sanitizers: those of every book format, which
/// each format names, and those of records, server answers and store pages. The same entries
/// serve libFuzzer and the test that replays the kept finds.
namespace ql::fuzz {

using Entry = FuzzEntry;

std::span<const Entry> entries();
const Entry *entryNamed(const QString &name);

/// Makes what the parsers need once per process: an application object, a home and a locale.
void prepareProcess();

} // namespace ql::fuzz
