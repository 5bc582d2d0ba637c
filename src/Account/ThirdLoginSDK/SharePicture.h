#pragma once

#include <QImage>
#include <QUrl>

#include <functional>
#include <variant>

namespace ql {

/// A picture to share: none, the image itself, or the address of one, which must be on the web.
using SharePicture = std::variant<std::monostate, QImage, QUrl>;

bool isUsableSharePicture(const SharePicture &picture);

/// Calls back on the main thread with the picture, fetched first when it is an address; with a
/// null image when it cannot be had.
void loadSharePicture(const SharePicture &picture, std::function<void(const QImage &)> completion);

} // namespace ql
