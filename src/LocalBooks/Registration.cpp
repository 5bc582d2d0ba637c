#include "LocalBooks/Registration.h"

#include "Foundation/Record/RecordType.h"
#include "LocalBooks/Chm/QLCHMReaderController.h"
#include "LocalBooks/Comic/QLComicReaderController.h"
#include "LocalBooks/Epub/LNEpubBook.h"
#include "LocalBooks/Epub/QLEpubReaderController.h"
#include "LocalBooks/Pdf/QLPdfReaderController.h"
#include "LocalBooks/Qeb/QebBook.h"
#include "LocalBooks/Text/LocalPureTextBook.h"
#include "LocalBooks/Text/QLPureTextReaderController.h"
#include "LocalBooks/Umd/UMD.h"
#include "LocalBooks/Web/QLWebReaderController.h"
#include "PageEngine/Controllers/ReaderControllerRegistry.h"

namespace ql {

void registerLocalBooks()
{
    RecordRegistry::add<LNEpubBook, LNEpubChapter, QebBook, UMD>();

    BookProviders &providers = BookProviders::shared();
    providers.localBookContentOfChapterIndex = localBookContentOfChapterIndex;
    providers.compatVersionSubIndexFromPercentInBookWithChapterIndex =
        compatVersionSubIndexFromPercentInBookWithChapterIndex;

    ReaderControllerRegistry::add<QLPureTextReaderController>(ReaderKind::PureText);
    ReaderControllerRegistry::add<QLEpubReaderController>(ReaderKind::Epub);
    ReaderControllerRegistry::add<QLPdfReaderController>(ReaderKind::Pdf);
    ReaderControllerRegistry::add<QLComicReaderController>(ReaderKind::Comic);
    ReaderControllerRegistry::add<QLCHMReaderController>(ReaderKind::Chm);
    ReaderControllerRegistry::add<QLWebReaderController>(ReaderKind::WebDocument);
}

} // namespace ql
