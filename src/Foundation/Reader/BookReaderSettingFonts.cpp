#include "Foundation/CacheLayer/QLDefaultCacheManager.h"
#include "Foundation/Reader/BookReaderSetting.h"

#include <QFontDatabase>
#include <QHash>

#include <algorithm>

namespace ql {

namespace {

constexpr QLatin1String defaultFamily("Noto Sans CJK SC");

/// The family of each font that this process has registered, by its display name.
QHash<QString, QString> &registeredFamilies()
{
    static QHash<QString, QString> families;
    return families;
}

/// A collection has a family for each region, whose characters differ in shape.
QString chineseFamilyAmong(const QStringList &families)
{
    return families.filter(" SC").value(0, families.value(0));
}

QFont pageFont(const QString &family, double size)
{
    QFont font(QStringList{family, defaultFamily});
    font.setPixelSize(std::max(1, qRound(size)));
    // Advances must not depend on the pixel ratio, nor colours on what a page is drawn into.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

} // namespace

QList<QLFontPtr> BookReaderSetting::allSupportedFonts()
{
    QList<QLFontPtr> fonts = QLDefaultCacheManager::cachedFonts();
    if (fonts.isEmpty()) {
        fontFamily.clear();
        fonts.append(std::make_shared<QLFont>());
        QLDefaultCacheManager::cacheFonts(fonts);
    }
    return fonts;
}

QList<QLFontPtr> BookReaderSetting::allAvailableFonts()
{
    QList<QLFontPtr> fonts = allSupportedFonts();
    fonts.removeIf([](const QLFontPtr &font) { return !font->isFontDownloaded(); });
    return fonts;
}

QFont BookReaderSetting::readerFont()
{
    return readerFontWithPointSize(fontSize);
}

QFont BookReaderSetting::readerFontWithPointSize(double size)
{
    return readerFontWithFontFamilyWithPointSize(fontFamily, size);
}

QFont BookReaderSetting::readerFontWithFontFamilyWithPointSize(const QString &family, double size)
{
    if (family.isEmpty())
        return pageFont(defaultFamily, size);

    if (!registeredFamilies().contains(family)) {
        const QList<QLFontPtr> fonts = allSupportedFonts();
        const auto font = std::ranges::find(fonts, family, &QLFont::displayName);
        if (font == fonts.end() || !registerThirdFont(*font)) {
            fontFamily.clear();
            return pageFont(defaultFamily, size);
        }
    }
    return pageFont(registeredFamilies().value(family), size);
}

bool BookReaderSetting::registerThirdFont(const QLFontPtr &font)
{
    const QString path = font->fontFilePath();
    const int id = path.isEmpty() ? -1 : QFontDatabase::addApplicationFont(path);
    const QString family = chineseFamilyAmong(QFontDatabase::applicationFontFamilies(id));
    if (family.isEmpty()) {
        qWarning("Failed to load font:%s", qPrintable(font->displayName));
        NotificationCenter::post(kReaderFontFailedNotification, {}, QString("加载字体失败"));
        return false;
    }

    // Qt finds a font by its family, so that stands for both names.
    font->postScriptName = family;
    font->fullName = family;
    QLDefaultCacheManager::cacheFont(font);
    registeredFamilies().insert(font->displayName, family);
    return true;
}

} // namespace ql
