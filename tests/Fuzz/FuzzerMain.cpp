#include "Fuzz/Entries.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// One program for every entry. libFuzzer leaves alone the arguments that begin with "--", so
// "--entry=NAME" chooses the entry and "--list" prints the names of all of them.

namespace {

const ql::fuzz::Entry *chosenEntry = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    constexpr const char entryFlag[] = "--entry=";
    for (int index = 1; index < *argc; ++index) {
        const char *argument = (*argv)[index];
        if (std::strcmp(argument, "--list") == 0) {
            for (const ql::fuzz::Entry &entry : ql::fuzz::entries())
                std::printf("%s\n", entry.name);
            std::exit(0);
        }
        if (std::strncmp(argument, entryFlag, sizeof entryFlag - 1) == 0)
            chosenEntry = ql::fuzz::entryNamed(QString::fromUtf8(argument + sizeof entryFlag - 1));
    }
    if (!chosenEntry) {
        std::fprintf(stderr, "Choose an entry with --entry=NAME; --list names them.\n");
        std::exit(2);
    }
    ql::fuzz::prepareProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    chosenEntry->run(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
