/*
 * Reduces an anchor's address to the chapter file it opens, and matches such a target against a
 * file's path.
 */
#include "LocalBooks/Epub/EpubLinks.h"

#include "LocalBooks/Epub/Package/EpubLocation.h"

#include <QUrl>

#include <algorithm>

namespace ql {

QString linkTargetOfHref(const QString &href)
{
    const qsizetype fragment = href.indexOf('#');
    if (fragment < 0 || hasUrlScheme(href))
        return href;

    const qsizetype extension = href.first(fragment).lastIndexOf("htm");
    if (extension < 0)
        return href;
    const auto isDigit = [](QChar c) { return c.isDigit(); };
    // Digits count from "htm" on: "ch2.html#note3" is dropped for its 3, while the 2 before the
    // extension does not matter.
    return std::ranges::any_of(href.sliced(extension), isDigit) ? QString() : href.first(extension);
}

bool linkTargetNamesFile(const QString &target, const QString &path)
{
    const QString wanted =
        QUrl::fromPercentEncoding(target.section('#', 0, 0).section('/', -1).toUtf8());
    const QString name = path.section('/', -1);
    if (wanted.isEmpty() || !name.startsWith(wanted, Qt::CaseInsensitive))
        return false;

    const QString rest = name.sliced(wanted.size()).toLower();
    // "ch1" does not match "ch10.html", because "0.html" is left over.
    return rest.isEmpty() || rest == "html" || rest == "htm";
}

} // namespace ql
