// The font service, played from the font packages that are installed on this machine.

#include "LocalServer/Routes.h"
#include "LocalServer/Site.h"
#include "LocalServer/Storage/StoredZip.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace ql::server {

namespace {

struct OfferedFont
{
    const char *id;
    const char *name;
    /// Below a "fonts" folder of the system or the user.
    const char *file;

    /// Empty when the font is not installed.
    QString path() const
    {
        return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                      QString("fonts/") + file);
    }
};

constexpr std::array<OfferedFont, 3> offeredFonts{{
    {"wenkai", "霞鹜文楷", "truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf"},
    {"serif", "思源宋体", "opentype/noto/NotoSerifCJK-Regular.ttc"},
    {"wenkai-mono", "霞鹜文楷等宽", "truetype/lxgw-wenkai/LXGWWenKaiMono-Regular.ttf"},
}};

Response allFonts(const Call &call)
{
    if (call.request.text("app_key").isEmpty())
        return Response::json({{"error_code", 1}, {"error_msg", "缺少 app_key"}});

    QJsonArray fonts;
    for (const OfferedFont &font : offeredFonts) {
        const QFileInfo file(font.path());
        if (!file.isFile())
            continue;
        fonts.append(
            QJsonObject{{"fontIdNo", font.id},
                        {"fontName", font.name},
                        {"fontSize", file.size()},
                        {"fontDownloadUrl", call.site.url(QString("/fonts/%1.zip").arg(font.id))}});
    }
    return Response::json(
        {{"error_code", 0}, {"data", QJsonArray{QJsonObject{{"fontlist", fonts}}}}});
}

Response package(const Call &call)
{
    const auto font = std::ranges::find_if(
        offeredFonts, [&](const OfferedFont &offered) { return call.captures[0] == offered.id; });
    QFile file(font == offeredFonts.end() ? QString() : font->path());
    if (!file.exists() || !file.open(QFile::ReadOnly))
        return Response::error(404);

    StoredZip zip;
    zip.addBytes(QFileInfo(file).fileName().toUtf8(), file.readAll());
    return {.contentType = "application/zip", .body = zip.bytes()};
}

} // namespace

void addFontRoutes(Router &router)
{
    router.addPath("/cdndata/sdkapi/appAllFont", allFonts);
    router.addPath(R"(/fonts/([\w-]+)\.zip)", package);
}

} // namespace ql::server
