/*
 * Asks the font service for its fonts and turns the answer into QLFont objects.
 * networkEntityFromRequestWithUrl builds the address, NonQLNetworkService sends it, and
 * parserNetworkResultFromData reads the body into an Answer. The Answer keeps "data" as raw JSON,
 * so the caller takes a further step, fontsOfAnswer, to get the fonts. A failure reaches the
 * completion either as a network error or as an answer that did not succeed.
 */
#include "LocalBooks/Fonts/YiZiYunNetworkService.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Record/Fields.h"
#include "Network/Answer.h"
#include "Network/DeveloperAlert.h"
#include "Network/NetworkConstructor.h"
#include "Network/NonQLNetworkService.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ql {

// Ties the members to their names in the record. The description is built at the first call and
// kept, so the reference stays valid.
const RecordType &YiZiYunFont::staticRecordType()
{
    static const RecordType type = describeRecord<YiZiYunFont>(
        "YiZiYunFont", {
                           field<&YiZiYunFont::packageName>("packageName"),
                           field<&YiZiYunFont::jumpType>("jumpType"),
                           field<&YiZiYunFont::fontName>("fontName"),
                           field<&YiZiYunFont::fontPreviewUrl>("fontPreviewUrl"),
                           field<&YiZiYunFont::fontDownloadUrl>("fontDownloadUrl"),
                           field<&YiZiYunFont::fontSize>("fontSize"),
                           field<&YiZiYunFont::fontIdNo>("fontIdNo"),
                           field<&YiZiYunFont::isHotFont>("isHotFont"),
                           field<&YiZiYunFont::isNewFont>("isNewFont"),
                           field<&YiZiYunFont::ft_sdk_support>("ft_sdk_support"),
                           field<&YiZiYunFont::fontPreviewImg>("fontPreviewImg"),
                           field<&YiZiYunFont::ownImg>("ownImg"),
                       });
    return type;
}

namespace YiZiYunNetworkService {

namespace {

QLFontPtr fontFrom(const YiZiYunFont &described)
{
    auto font = std::make_shared<QLFont>();
    // With Service as the source, fontTitle shows the font's own name and not the label of the
    // system font.
    font->fontSource = FontSource::Service;
    font->displayName = described.fontName;
    font->fontNo = described.fontIdNo;
    font->fontDownloadPath = described.fontDownloadUrl;
    font->fontPreviewUrlInDayMode = described.ownImg;
    font->fontPreviewUrlInNightMode = described.fontPreviewImg;
    return font;
}

} // namespace

QString allFontsAddress()
{
    return Config::host("fontServiceHost") + "/cdndata/sdkapi/appAllFont?";
}

void doYiZiYunNetworkWithUrlRequestCompletionBlock(const QString &url,
                                                   const YiZiYunNetworkRequest &request,
                                                   Completion completion)
{
    NonQLNetworkService::sendRequestWithEntityCompletionBlcok(
        networkEntityFromRequestWithUrl(request, url),
        [completion](const NetworkError &error, const QByteArray &body) {
            // The completion runs in both cases, but the body is parsed only when there is no
            // network error.
            completion(error, error ? Answer() : parserNetworkResultFromData(body));
        });
}

NetworkEntity networkEntityFromRequestWithUrl(const YiZiYunNetworkRequest &request,
                                              const QString &url)
{
    // A request for the full list sets just country and type; cate_id, font_id_no and str stay
    // null there.
    const NetworkEntity::Parameters parameters{{"app_key", Config::text("fontServiceAppKey")},
                                               {"country", request.country},
                                               {"cate_id", request.cate_id},
                                               {"type", request.type},
                                               {"font_id_no", request.font_id_no},
                                               {"str", request.str}};
    return {.url = url + NetworkConstructor::getParamsStrByDict(parameters),
            .parameters = parameters};
}

Answer parserNetworkResultFromData(const QByteArray &body)
{
    // The service leaves raw tabs in its texts, which JSON forbids.
    const QJsonObject json = QJsonDocument::fromJson(QByteArray(body).replace('\t', ' ')).object();
    Answer answer;
    // A body that is no JSON object parses to an empty one and counts as a failure. Without the
    // first test, success would rest on how integerOfJson reads a missing error_code.
    answer.isSucceed = !json.isEmpty() && integerOfJson(json["error_code"]) == 0;
    if (answer.isSucceed) {
        answer.resultDic = json;
        answer.resultModel = json["data"];
        return answer;
    }

    answer.errorStr = json["error_msg"].toString();
    // An unreadable body has no error_msg, so it fails without an alert.
    if (!answer.errorStr.isEmpty())
        alertDeveloper(answer.errorStr);
    return answer;
}

QList<QLFontPtr> fontsOfAnswer(const Answer &answer)
{
    const QJsonArray data = answer.resultModel.toArray();
    // last() below needs an element. A "data" that is not an array also ends here, because
    // toArray() makes it an empty one.
    if (data.isEmpty())
        return {};

    QList<QLFontPtr> fonts;
    // The fonts come from the last element of "data" alone: if two elements list 3 and 8 fonts,
    // the result is drawn from the 8.
    for (const QJsonValue entry : data.last()["fontlist"].toArray()) {
        const QLFontPtr font = fontFrom(*recordFromJson<YiZiYunFont>(entry.toObject()));
        // An empty file path marks a number that cannot serve as one. The number also identifies
        // the download and its tip, so a font without a usable one is left out.
        const bool hasPlainNumber =
            !font->fontNo.isEmpty() && !font->originFontFilePath().isEmpty();
        if (hasPlainNumber && !font->displayName.isEmpty())
            fonts.append(font);
    }
    return fonts;
}

} // namespace YiZiYunNetworkService

} // namespace ql
