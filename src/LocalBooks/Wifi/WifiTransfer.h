#pragma once

#include "LocalBooks/Wifi/WebUploader.h"

namespace ql {

/// What outlives the Wi-Fi transfer screen. From its first use until the program ends, it imports
/// each upload and announces every book that reaches the shelf, by whatever road.
class WifiTransfer : public QObject
{
public:
    static WifiTransfer &defaultManager();

    /// Starts the server unless it runs. The failure's message is for the user.
    Status setupWebServer();

    /// What to open in a browser.
    QString serverAddress() const;

private:
    WifiTransfer();

    WebUploader m_webServer;
};

} // namespace ql
