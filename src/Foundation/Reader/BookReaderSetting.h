#pragma once

#include "Foundation/Fonts/QLFont.h"
#include "Foundation/Reader/Theme.h"
#include "Platform/Core/NotificationCenter.h"

#include <QFont>

#include <optional>

namespace ql {

/// A downloaded font could not be registered. The object is the text to show as a toast.
inline constexpr NotificationName kReaderFontFailedNotification("kReaderFontFailedNotification");

/// How pages are turned. The user chooses among the first four.
enum class TurnPageAnimation { Curl = 0, VerticalSlide = 1, Cover = 2, None = 3, Scroll = 4 };

/// The user's reading preferences. Whoever changes one calls save(). Main thread only.
class BookReaderSetting : public BaseObject
{
    QL_RECORD(BaseObject)

public:
    /// Read from the current user's table once for the process.
    static BookReaderSetting &sharedBookReaderSetting();
    void save() const;

    /// Back to the defaults, not yet saved.
    void reset();

    /// The image themes, then the colour themes.
    static const QList<Theme> &allSupportedThemes();
    const Theme &dayModeTheme() const;
    static const Theme &nightModeTheme();
    const Theme &theme() const;

    /// Switches to the theme's time of day. A day theme is remembered.
    void setTheme(const Theme &theme);

    /// The titles, not yet localized, in the order of TurnPageAnimation.
    static QStringList allSupportedTurnPageAnimations();

    /// The default font comes first.
    QList<QLFontPtr> allSupportedFonts();
    /// Less those that are not downloaded.
    QList<QLFontPtr> allAvailableFonts();

    /// A chosen font that cannot be had gives way to the default one, and `fontFamily` is cleared.
    QFont readerFont();
    QFont readerFontWithPointSize(double size);
    QFont readerFontWithFontFamilyWithPointSize(const QString &family, double size);

    /// Loads a downloaded font for this process, and stores the names found in it.
    static bool registerThirdFont(const QLFontPtr &font);

    double paragraphMargin() const;
    void setParagraphMargin(double margin) { m_paragraphMargin = margin; }

    // The steps in which the menus move size and spacing. A value between two counts as the upper.
    static constexpr int fontSizeLevelCount = 10;
    static constexpr int lineMarginLevelCount = 8;
    static constexpr int paragraphMarginLevelCount = 3;

    int fontSizeLevel() const { return fontSizeLevelFromFontSize(fontSize); }
    int lineMarginLevel() const { return lineMarginLevelFromLineMargin(lineHeight); }
    int paragraphMarginLevel() const;

    static int fontSizeLevelFromFontSize(double size);
    static double fontSizeFromFontSizeLevel(int level);
    static int lineMarginLevelFromLineMargin(double margin);
    static double lineMarginFromLineMarginLevel(int level);
    static int paragraphMarginLevelFromParagraphMargin(double margin);
    static double paragraphMarginFromParagraphMarginLevel(int level);

    bool isDayTimeMode = true;
    bool isAllowScreenClose = true;
    bool isFontBold = false;
    bool horizonScreenRead = false;
    bool readOnceLaunch = false;
    /// From 0 to 1.
    double brightness = 1;
    double fontSize = 18;
    /// The room between two lines.
    double lineHeight = 9;
    /// The display name of the chosen font; null for the default one.
    QString fontFamily;
    int bookLabelDefaultColorType = 0;
    TurnPageAnimation turnPageAnimation = TurnPageAnimation::Curl;

private:
    double m_paragraphMargin = 0;
    std::optional<Theme> m_dayModeTheme;
};

} // namespace ql
