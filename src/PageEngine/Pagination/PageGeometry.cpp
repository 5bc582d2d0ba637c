/*
 * Builds a text style from the shared reader settings and the screen size, both read anew on each
 * call.
 */
#include "PageEngine/Pagination/PageGeometry.h"

#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Reader/BookReaderSetting.h"
#include "Platform/Ui/AppWindow.h"

namespace ql::PageGeometry {

TextStyle currentTextStyle()
{
    BookReaderSetting &setting = BookReaderSetting::sharedBookReaderSetting();
    QFont font = setting.readerFont();
    font.setBold(setting.isFontBold && ConfigDefine::isOverSeaVersion());
    // Margins come off both sides, so a 400 by 800 screen leaves a box of 350 by 710.
    return {.font = font,
            .lineSpacing = setting.lineHeight,
            .paragraphSpacing = setting.paragraphMargin(),
            .box = AppWindow::screenSize() - 2 * QSize(sideMargin, barHeight)};
}

} // namespace ql::PageGeometry
