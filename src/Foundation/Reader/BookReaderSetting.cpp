/*
 * Keeps the reading preferences in one shared object, loaded from the user's cache on first use
 * and written back by save(). The theme getters combine the day or night flag, the remembered day
 * theme and the list of built-in themes read from a resource. Text size and spacing are stored as
 * plain values, and the level functions convert them to and from menu steps through three Levels
 * tables.
 */
#include "Foundation/Reader/BookReaderSetting.h"

#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Foundation/Record/Fields.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace ql {

namespace {

// An evenly spaced scale of `count` steps from `first`: font sizes run from 12 to 30, line margins
// from 3 to 17, paragraph margins from 15 to 25.
struct Levels
{
    int count;
    double first;
    double step;

    double valueOf(int level) const { return first + step * std::clamp(level, 0, count - 1); }

    int levelOf(double value) const
    {
        // Rounds up to the next step, then clamps while still a double, so that a far-off value
        // never reaches the conversion to int. A font size of 17 gives 2.5, hence level 3, which
        // is 18; a size of 40 gives 14, hence the last level, 9.
        return int(std::clamp(std::ceil((value - first) / step), 0.0, count - 1.0));
    }
};

constexpr Levels fontSizes{BookReaderSetting::fontSizeLevelCount, 12, 2};
constexpr Levels lineMargins{BookReaderSetting::lineMarginLevelCount, 3, 2};
constexpr Levels paragraphMargins{BookReaderSetting::paragraphMarginLevelCount, 15, 5};

QList<Theme> readThemes()
{
    QFile file(":/reader/ThemeAndFontList.json");
    file.open(QIODevice::ReadOnly);
    const QJsonObject lists = QJsonDocument::fromJson(file.readAll()).object();

    QList<Theme> themes;
    for (const bool isImageTheme : {true, false}) {
        const QJsonArray list = lists[isImageTheme ? "imageTheme" : "colorTheme"].toArray();
        for (const QJsonValue &description : list) {
            Theme &theme = themes.emplaceBack();
            theme.initWithJson(description.toObject());
            // Set after initWithJson(), so the list a theme stands in decides this flag, whatever
            // its JSON says.
            theme.isImageTheme = isImageTheme;
        }
    }
    return themes;
}

BookReaderSetting loadSetting()
{
    if (const std::shared_ptr<BookReaderSetting> stored =
            QLUserCacheManager::cachedBookReaderSetting()) {
        return *stored;
    }
    BookReaderSetting defaults;
    // Saved through the local object, because the shared one is still being initialized at this
    // point and asking for it would re-enter its own initialization.
    defaults.save();
    return defaults;
}

} // namespace

const RecordType &BookReaderSetting::staticRecordType()
{
    using Setting = BookReaderSetting;
    static const RecordType type = describeRecord<Setting>(
        "BookReaderSetting",
        {
            field<&Setting::isDayTimeMode>("isDayTimeMode"),
            field<&Setting::isAllowScreenClose>("isAllowScreenClose"),
            field<&Setting::isFontBold>("isFontBold"),
            field<&Setting::horizonScreenRead>("horizonScreenRead"),
            field<&Setting::readOnceLaunch>("readOnceLaunch"),
            field<&Setting::brightness>("brightness"),
            field<&Setting::fontSize>("fontSize"),
            field<&Setting::lineHeight>("lineHeight"),
            field<&Setting::m_paragraphMargin>("paragraphMargin"),
            field<&Setting::fontFamily>("fontFamily"),
            field<&Setting::bookLabelDefaultColorType>("bookLabelDefaultColorType"),
            field<&Setting::turnPageAnimation>("turnPageAnimation"),
            field<&Setting::m_dayModeTheme>("dayModeTheme"),
        });
    return type;
}

BookReaderSetting &BookReaderSetting::sharedBookReaderSetting()
{
    static BookReaderSetting shared = loadSetting();
    return shared;
}

void BookReaderSetting::save() const
{
    QLUserCacheManager::cacheBookReaderSetting(*this);
}

void BookReaderSetting::reset()
{
    *this = {};
}

const QList<Theme> &BookReaderSetting::allSupportedThemes()
{
    static const QList<Theme> themes = readThemes();
    return themes;
}

const Theme &BookReaderSetting::dayModeTheme() const
{
    // Counts from 0 in a list that starts with the image themes, so reordering
    // ThemeAndFontList.json can change the theme shown to users who have chosen none.
    constexpr qsizetype defaultDayTheme = 1;
    return m_dayModeTheme ? *m_dayModeTheme : allSupportedThemes().at(defaultDayTheme);
}

const Theme &BookReaderSetting::nightModeTheme()
{
    // The list is part of the program and has one.
    return *std::ranges::find(allSupportedThemes(), false, &Theme::isForDayTimeMode);
}

const Theme &BookReaderSetting::theme() const
{
    return isDayTimeMode ? dayModeTheme() : nightModeTheme();
}

void BookReaderSetting::setTheme(const Theme &theme)
{
    isDayTimeMode = theme.isForDayTimeMode;
    // A night theme only clears the flag; the earlier day theme stays stored and returns when
    // isDayTimeMode is set again.
    if (isDayTimeMode)
        m_dayModeTheme = theme;
}

QStringList BookReaderSetting::allSupportedTurnPageAnimations()
{
    return {"仿真动画", "上下滑动", "左右滚动", "无动画"};
}

double BookReaderSetting::paragraphMargin() const
{
    // 0 stands for no choice: it yields 20, which is level 1 of 15, 20 and 25, while the stored
    // value stays 0.
    constexpr double defaultMargin = 20;
    return m_paragraphMargin == 0 ? defaultMargin : m_paragraphMargin;
}

int BookReaderSetting::paragraphMarginLevel() const
{
    return paragraphMarginLevelFromParagraphMargin(paragraphMargin());
}

int BookReaderSetting::fontSizeLevelFromFontSize(double size)
{
    return fontSizes.levelOf(size);
}

double BookReaderSetting::fontSizeFromFontSizeLevel(int level)
{
    return fontSizes.valueOf(level);
}

int BookReaderSetting::lineMarginLevelFromLineMargin(double margin)
{
    return lineMargins.levelOf(margin);
}

double BookReaderSetting::lineMarginFromLineMarginLevel(int level)
{
    return lineMargins.valueOf(level);
}

int BookReaderSetting::paragraphMarginLevelFromParagraphMargin(double margin)
{
    return paragraphMargins.levelOf(margin);
}

double BookReaderSetting::paragraphMarginFromParagraphMarginLevel(int level)
{
    return paragraphMargins.valueOf(level);
}

} // namespace ql
