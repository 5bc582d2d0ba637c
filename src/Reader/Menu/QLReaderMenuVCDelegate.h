#pragma once

#include "PageEngine/Controllers/QLBaseReaderController.h"

#include <QVariant>

namespace ql {

class Theme;

enum class ReaderMenuCommand {
    Exit = 101,
    Contents = 201,
    FontMenu = 202,
    ThemeMenu = 203,
    Search = 204,
    Subscribe = 205,
    MoreSettings = 206,
    HomePage = 207,
    PreviousPage = 208,
    NextPage = 209,
    /// The object is the chapter's index.
    GoToChapter = 210,
    /// The object is a share of the book, from 0 to 1.
    GoToPercent = 211,
    Share = 301,
    SwitchScript = 302,
    ReadAloud = 303,
    BookMark = 304,
    More = 305,
};

/// The first three come with a level, the family with its display name.
enum class ReaderFontSubtype {
    Size = 0,
    LineMargin = 1,
    ParagraphMargin = 2,
    Family = 3,
    Script = 4
};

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
    virtual void readerSubMenuFontVCChangeFontSubtypeTo(ReaderFontSubtype subtype,
                                                        const QVariant &value) = 0;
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

    virtual void readerMenuVCDidSelectObject(ReaderMenuCommand command, const QVariant &object) = 0;
    virtual void popupMenuVCDidSelectBtnItemType(ReaderPopupItem item) = 0;

protected:
    ~QLReaderMenuVCDelegate() = default;
};

} // namespace ql
