/*
 * Loads a property list of switches into a map on first use and writes the whole map back on
 * synchronize(). Getters and setters work on the map alone, and a switch without an entry reads as
 * off. Entries that have no accessor here are kept and written back too.
 */
#include "Foundation/Config/UserConfig.h"

#include "Platform/Core/Home.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace ql {

namespace {

constexpr QLatin1String kAlertNetworkErrorKey("kAlertNetworkErrorKey");
constexpr QLatin1String kTokenRefreshKey("tokenRefresh");
constexpr QLatin1String kShowToBottomBtnKey("kShowToBottomBtnKey");

QString filePath()
{
    return Home::library() + "/UserConfig.plist";
}

} // namespace

UserConfig::UserConfig()
{
    QFile file(filePath());
    if (!file.open(QFile::ReadOnly))
        return;

    QXmlStreamReader xml(&file);
    // atEnd() also turns true on a parse error, so a damaged file ends the loop and the entries
    // read before it remain.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"key")
            continue;
        const QString key = xml.readElementText();
        // readElementText() has stopped at the end of the key, so the next start element is its
        // value. Anything but a true element, or no element at all, counts as off.
        configDictionary.insert(key, xml.readNextStartElement() && xml.name() == u"true");
    }
}

UserConfig &UserConfig::sharedInstance()
{
    static UserConfig config;
    return config;
}

bool UserConfig::isAlertNetworkError() const
{
    return configDictionary.value(kAlertNetworkErrorKey);
}

void UserConfig::setAlertNetworkError(bool on)
{
    configDictionary.insert(kAlertNetworkErrorKey, on);
}

bool UserConfig::showTokenRefresh() const
{
    return configDictionary.value(kTokenRefreshKey);
}

void UserConfig::setShowTokenRefresh(bool on)
{
    configDictionary.insert(kTokenRefreshKey, on);
}

bool UserConfig::isShowToBottomBtn() const
{
    return configDictionary.value(kShowToBottomBtnKey);
}

void UserConfig::setShowToBottomBtn(bool on)
{
    configDictionary.insert(kShowToBottomBtnKey, on);
}

void UserConfig::synchronize() const
{
    // QSaveFile writes to a temporary file, and only commit() replaces the old one, so an
    // interrupted write leaves the previous switches intact.
    QSaveFile file(filePath());
    if (!file.open(QFile::WriteOnly))
        return;

    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("plist");
    xml.writeAttribute("version", "1.0");
    xml.writeStartElement("dict");
    for (const auto &[key, on] : configDictionary.asKeyValueRange()) {
        xml.writeTextElement("key", key);
        xml.writeEmptyElement(on ? "true" : "false");
    }
    // Also closes the dict and plist elements that are still open.
    xml.writeEndDocument();
    file.commit();
}

} // namespace ql
