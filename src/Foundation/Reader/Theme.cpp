/*
 * Describes a reader theme's fields and keeps each colour in step with its hexadecimal text. The
 * setters and the JSON fill all pass the text through colorOfHex(). The field list holds both text
 * and colour, so restoring an archive brings back both without deriving either.
 */
#include "Foundation/Reader/Theme.h"

#include "Foundation/Record/Fields.h"
#include "Foundation/Text/HexColor.h"

namespace ql {

namespace {

QColor colorOfHex(const QString &hex)
{
    return hex.isNull() ? QColor() : createColorWithString(hex);
}

} // namespace

const RecordType &Theme::staticRecordType()
{
    static const RecordType type =
        describeRecord<Theme>("Theme", {
                                           field<&Theme::themeName>("themeName"),
                                           field<&Theme::themeDemoName>("themeDemoName"),
                                           field<&Theme::m_fontColorHex>("fontColorHex"),
                                           field<&Theme::fontColor>("fontColor").neverFromJson(),
                                           field<&Theme::isForDayTimeMode>("isForDayTimeMode"),
                                           field<&Theme::isImageTheme>("isImageTheme"),
                                           field<&Theme::m_themeColorHex>("themeColorHex"),
                                           field<&Theme::themeColor>("themeColor").neverFromJson(),
                                           field<&Theme::isDarkTheme>("isDarkTheme"),
                                       });
    return type;
}

void Theme::initWithJson(const QJsonObject &json)
{
    // The texts must be filled first, as the colours are derived from them. A text that the JSON
    // lacks keeps its old value, and its colour is derived from that.
    BaseDomain::initWithJson(json);
    fontColor = colorOfHex(m_fontColorHex);
    themeColor = colorOfHex(m_themeColorHex);
}

void Theme::setFontColorHex(const QString &hex)
{
    m_fontColorHex = hex;
    fontColor = colorOfHex(hex);
}

void Theme::setThemeColorHex(const QString &hex)
{
    m_themeColorHex = hex;
    themeColor = colorOfHex(hex);
}

bool Theme::isEqual(const Theme &other) const
{
    // Without the test for empty, two plain colour themes with no small picture would agree on
    // their empty names and count as equal.
    const auto agree = [](const QString &one, const QString &another) {
        return !one.isEmpty() && one == another;
    };
    return agree(themeDemoName, other.themeDemoName)
           || agree(m_themeColorHex, other.m_themeColorHex);
}

} // namespace ql
