#pragma once

#include "Foundation/Record/BaseObject.h"

#include <QColor>

namespace ql {

/// One look of the reader: the colour of the text, and a picture or a colour behind it.
class Theme : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    void initWithJson(const QJsonObject &json) override;

    /// Six hexadecimal digits after an optional "#". Setting one sets its colour too.
    const QString &fontColorHex() const { return m_fontColorHex; }
    void setFontColorHex(const QString &hex);
    const QString &themeColorHex() const { return m_themeColorHex; }
    void setThemeColorHex(const QString &hex);

    /// A theme has no id: its small picture tells it apart or, failing that, its colour.
    bool isEqual(const Theme &other) const;

    /// The names of an image theme's background, and of its small picture in the menu.
    QString themeName;
    QString themeDemoName;
    QColor fontColor;
    QColor themeColor;
    bool isForDayTimeMode = false;
    bool isImageTheme = false;
    bool isDarkTheme = false;

private:
    QString m_fontColorHex;
    QString m_themeColorHex;
};

} // namespace ql
