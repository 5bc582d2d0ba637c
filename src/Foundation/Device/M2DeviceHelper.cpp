/*
 * Sorts the window by its exact height, picks a font size from that, and formats byte counts for
 * display. The free space functions share freeDiskBytes() and differ only in the unit they show.
 */
#include "Foundation/Device/M2DeviceHelper.h"

#include "Platform/Core/Home.h"
#include "Platform/Device/DeviceInfo.h"

#include <QStorageInfo>

#include <algorithm>

namespace ql::M2DeviceHelper {

namespace {

constexpr quint64 kKilobyte = 1024;
constexpr quint64 kMegabyte = 1024 * kKilobyte;
constexpr quint64 kGigabyte = 1024 * kMegabyte;

QString inUnit(quint64 bytes, quint64 unit, char symbol)
{
    return QString::number(double(bytes) / double(unit), 'f', 1) + symbol;
}

} // namespace

bool isIphone4Screen()
{
    return DeviceInfo::screenSize().height() == 480;
}

bool isIphone5Screen()
{
    return DeviceInfo::screenSize().height() == 568;
}

bool isIphone6Screen()
{
    return DeviceInfo::screenSize().height() == 667;
}

bool isIphone6PlusScreen()
{
    return DeviceInfo::screenSize().height() == 736;
}

bool isIpadSeries()
{
    return DeviceInfo::modelName().startsWith("iPad");
}

bool isIphoneSeries()
{
    const QString model = DeviceInfo::modelName();
    return model.startsWith("iPho") || model.startsWith("iPod");
}

int standardFontSystemSize()
{
    // Height goes before model: an iPad with a window 667 points high gets 13, and 16 only when
    // none of the four heights matches.
    if (isIphone4Screen() || isIphone5Screen())
        return 12;
    if (isIphone6Screen())
        return 13;
    if (isIphone6PlusScreen())
        return 14;
    return isIpadSeries() ? 16 : 12;
}

QString sizeString(quint64 bytes)
{
    // Units are steps of 1024 and each limit belongs to the larger unit: 1023 gives "1023B", 1024
    // gives "1.0K" and 1536 gives "1.5K".
    if (bytes < kKilobyte)
        return QString::number(bytes) + 'B';
    if (bytes < kMegabyte)
        return inUnit(bytes, kKilobyte, 'K');
    if (bytes < kGigabyte)
        return inUnit(bytes, kMegabyte, 'M');
    return inUnit(bytes, kGigabyte, 'G');
}

qint64 freeDiskBytes()
{
    // bytesAvailable() is -1 for an invalid volume. Without the lower bound, the conversion to
    // quint64 in sizeString() would make that an enormous size.
    return std::max<qint64>(0, QStorageInfo(Home::path()).bytesAvailable());
}

QString getFreeDiskSpace()
{
    return sizeString(freeDiskBytes());
}

QString getFreeDiskSpaceReturnWithM()
{
    return inUnit(freeDiskBytes(), kMegabyte, 'M');
}

} // namespace ql::M2DeviceHelper
