#include "Fuzz/Entries.h"

#include <cstdint>
#include <cstdlib>

// Built once for each entry, which QL_FUZZ_ENTRY names.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const ql::fuzz::Entry *const entry = [] {
        ql::fuzz::prepareProcess();
        return ql::fuzz::entryNamed(QStringLiteral(QL_FUZZ_ENTRY));
    }();
    if (!entry)
        std::abort();
    entry->run(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
