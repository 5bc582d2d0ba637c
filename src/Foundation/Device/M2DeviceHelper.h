#pragma once

#include <QString>

/// Size classes of the window, by which screens lay themselves out, and the free disk space.
namespace ql::M2DeviceHelper {

// The window is exactly 480, 568, 667 or 736 points high.
bool isIphone4Screen();
bool isIphone5Screen();
bool isIphone6Screen();
bool isIphone6PlusScreen();

// By the model name. On a desktop both are false.
bool isIpadSeries();
bool isIphoneSeries();

int standardFontSystemSize();

/// "512B", "1.5K", "2.0M" or "3.1G".
QString sizeString(quint64 bytes);

/// On the home folder's disk: in bytes, and as such a text.
qint64 freeDiskBytes();
QString getFreeDiskSpace();

/// The same, always in megabytes.
QString getFreeDiskSpaceReturnWithM();

} // namespace ql::M2DeviceHelper
