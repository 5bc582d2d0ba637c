#pragma once

#include <QUrl>

namespace ql {
class Adv;
}

/// The addresses that ads, shelf items and the shelf's header open.
namespace ql::StoreLinks {

/// Whether the address leads to the store itself, judged by its parsed scheme, host and port, so
/// that an address that merely mentions the store's host is not given the user's token.
bool isStoreAddress(const QUrl &address);

/// Whether the system may open the address: only web pages, never a program's scheme.
bool isWebAddress(const QUrl &address);

/// An ad's store page, with the user's token when it is the store's.
QString adPageAddress(const QString &address);

/// A page of the header, with the user's token and the client's details when it is the store's.
QString headerPageAddress(const QString &address);

/// Opens what a tap on the ad leads to: a store page in the application, or a web page in the
/// system's browser. Nothing else is opened.
void openAd(const Adv &ad);

} // namespace ql::StoreLinks
