#include "LocalBooks/Registration.h"

#include "Foundation/Record/RecordType.h"
#include "LocalBooks/Epub/LNEpubBook.h"

namespace ql {

void registerLocalBooks()
{
    RecordRegistry::add<LNEpubBook, LNEpubChapter>();
}

} // namespace ql
