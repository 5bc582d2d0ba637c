#pragma once

#include "Foundation/Fonts/QLFont.h"
#include "Network/NetworkEntity.h"
#include "Network/NetworkError.h"
#include "Network/NetworkResult.h"

#include <functional>

namespace ql {

/// The parameters of a request to the font service. A null one is not sent.
struct YiZiYunNetworkRequest
{
    QString country;
    QString cate_id;
    QString type;
    QString font_id_no;
    QString str;
};

/// A font as the service describes it.
class YiZiYunFont : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    QString packageName;
    qint64 jumpType = 0;
    QString fontName;
    QString fontPreviewUrl;
    QString fontDownloadUrl;
    qint64 fontSize = 0;
    QString fontIdNo;
    bool isHotFont = false;
    bool isNewFont = false;
    qint64 ft_sdk_support = 0;
    /// The previews for the night and for the day.
    QString fontPreviewImg;
    QString ownImg;
};

/// The client of the font service. Main thread only.
namespace YiZiYunNetworkService {

/// The model is the answer's "data".
using Answer = NetworkResultOf<QJsonValue>;
using Completion = std::function<void(const NetworkError &, const Answer &)>;

QString allFontsAddress();

void doYiZiYunNetworkWithUrlRequestCompletionBlock(const QString &url,
                                                   const YiZiYunNetworkRequest &request,
                                                   Completion completion);

/// Appends the request and the application's key to an address that ends in "?".
NetworkEntity networkEntityFromRequestWithUrl(const YiZiYunNetworkRequest &request,
                                              const QString &url);
Answer parserNetworkResultFromData(const QByteArray &body);

/// The fonts of an answer to allFontsAddress(), less those without a name or a plain number.
QList<QLFontPtr> fontsOfAnswer(const Answer &answer);

} // namespace YiZiYunNetworkService

} // namespace ql
