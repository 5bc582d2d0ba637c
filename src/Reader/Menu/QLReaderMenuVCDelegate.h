#pragma once

#include "PageEngine/Controllers/QLBaseReaderController.h"
#include "Reader/Menu/ReaderMenuCommand.h"

namespace ql {

class Theme;

enum class ReaderPopupItem { Search = 0, Details = 1, Comments = 2 };

/// Where the page behind the menu stands, also when it has no text.
struct ReadingProgress
{
    qsizetype chapterIndex = 0;
    /// Of the whole book, from 0 to 1.
    double percent = 0;
};

class QLReaderSubMenuFontVCDelegate
{
public:
    virtual void readerSubMenuFontVCChangeFontSubtypeTo(const ReaderFontChange &change) = 0;
    virtual void readerSubMenuFontVCDidSelectMoreFont() = 0;

protected:
    ~QLReaderSubMenuFontVCDelegate() = default;
};

class QLReaderSubMenuThemeVCDelegate
{
public:
    virtual void menuThemeVCDidSelectTheme(const Theme &theme) = 0;
    virtual void menuThemeVCChangeBrightnessTo(double brightness) = 0;

protected:
    ~QLReaderSubMenuThemeVCDelegate() = default;
};

/// The reading screen, as its menu needs it.
class QLReaderMenuVCDelegate : public QLReaderSubMenuFontVCDelegate,
                               public QLReaderSubMenuThemeVCDelegate
{
public:
    /// While this is false, only the exit button works.
    virtual bool rcCanMenuRespond() const = 0;
    virtual ReaderMenuType readerMenuTypeOfReaderMenuVC() const = 0;
    virtual ReaderNavType readerNavMenuTypeOfReaderMenuVC() const = 0;
    virtual bool hasBookMarkAtCurPage() const = 0;
    virtual ReadingProgress readingProgress() const = 0;

    virtual void readerMenuVCDidSelectObject(const ReaderMenuCommand &command) = 0;
    virtual void popupMenuVCDidSelectBtnItemType(ReaderPopupItem item) = 0;

protected:
    ~QLReaderMenuVCDelegate() = default;
};

} // namespace ql
