/*
 * Registers the local formats and then fills two function slots of the shared BookProviders
 * object, through which its users reach the text functions of this layer.
 */
#include "LocalBooks/Registration.h"

#include "Foundation/Books/BookProviders.h"
#include "LocalBooks/Formats/LocalFormats.h"
#include "LocalBooks/Text/LocalPureTextBook.h"

namespace ql {

void registerLocalBooks()
{
    LocalFormats::registerAll();

    BookProviders &providers = BookProviders::shared();
    providers.localBookContentOfChapterIndex = localBookContentOfChapterIndex;
    providers.compatVersionSubIndexFromPercentInBookWithChapterIndex =
        compatVersionSubIndexFromPercentInBookWithChapterIndex;
}

} // namespace ql
