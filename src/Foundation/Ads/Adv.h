#pragma once

#include "Foundation/Record/BaseObject.h"

namespace ql {

/// Where an ad is shown.
enum class AdvType {
    None = 0,
    Launch = 5,
    Shelf = 6,
    Popup = 7,
    LastPage = 9,
    HeaderBook = 15,
    HeaderBookList = 16,
    HeaderBanner = 17,
};

/// How an ad's target opens. Any other number opens nothing.
enum class AdvTarget { None = 0, StorePage = 1, Browser = 2 };

/// An ad of the content server.
class Adv : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// Also takes the id from "id" and the further images from "vcImgUrllist".
    void initWithJson(const QJsonObject &json) override;

    /// Whether the ads of this type are kept for the user.
    static bool needsSaveWithAdvType(AdvType type);

    qint64 advId = 0;
    QString vcAdvName;
    /// Three lines of text.
    QString vcFstTitle, vcSecTitle, vcThrTitle;
    QString vcImgUrl;
    QStringList vcImgUrlList;
    QString vcGoUrl;
    AdvTarget isGo = AdvTarget::None;
    qint64 iOrder = 0;
    AdvType iAdvType = AdvType::None;
};

using AdvPtr = std::shared_ptr<Adv>;

/// The ad for the next launch, with its image already fetched.
class LaunchImage : public BaseObject
{
    QL_RECORD(BaseObject)

public:
    QByteArray imageData;
    AdvPtr adv;
};

} // namespace ql
