#pragma once

#include <QImage>
#include <QVariant>

#include <functional>

namespace ql {

/// A picture to share: a QImage, or the http(s) address of one as a QUrl or a text.
bool isUsableSharePicture(const QVariant &picture);

/// Calls back on the main thread with the picture, fetched first when it is an address; with a
/// null image when it cannot be had.
void loadSharePicture(const QVariant &picture, std::function<void(const QImage &)> completion);

} // namespace ql
