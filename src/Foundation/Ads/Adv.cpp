/*
 * Describes ads and the prepared launch image for the record system, and reads an ad from the
 * server's JSON. The base class fills the described fields first, then the image list is built
 * from an array of objects, which needs unpacking by hand.
 */
#include "Foundation/Ads/Adv.h"

#include "Foundation/Record/Fields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ql {

const RecordType &Adv::staticRecordType()
{
    static const RecordType type =
        describeRecord<Adv>("Adv", {
                                       field<&Adv::advId>("advId").fromJsonKey("id"),
                                       field<&Adv::vcAdvName>("vcAdvName"),
                                       field<&Adv::vcFstTitle>("vcFstTitle"),
                                       field<&Adv::vcSecTitle>("vcSecTitle"),
                                       field<&Adv::vcThrTitle>("vcThrTitle"),
                                       field<&Adv::vcImgUrl>("vcImgUrl"),
                                       field<&Adv::vcImgUrlList>("vcImgUrlList"),
                                       field<&Adv::vcGoUrl>("vcGoUrl"),
                                       field<&Adv::isGo>("isGo"),
                                       field<&Adv::iOrder>("iOrder"),
                                       field<&Adv::iAdvType>("iAdvType"),
                                   });
    return type;
}

void Adv::initWithJson(const QJsonObject &json)
{
    BaseDomain::initWithJson(json);

    // Starts afresh, so that reading a second answer into the same ad does not add to the images
    // of the first.
    vcImgUrlList.clear();
    // The key differs from the field's own name in the case of one letter. A missing key gives an
    // empty array and so an empty list.
    for (const QJsonValue image : json.value("vcImgUrllist").toArray()) {
        // An entry without a text "imgUrl" reads as an empty string and is skipped.
        if (const QString address = image["imgUrl"].toString(); !address.isEmpty())
            vcImgUrlList.append(address);
    }
}

bool Adv::needsSaveWithAdvType(AdvType type)
{
    return type == AdvType::Shelf || type == AdvType::Popup;
}

const RecordType &LaunchImage::staticRecordType()
{
    static const RecordType type = describeRecord<LaunchImage>(
        "LaunchImage", {
                           field<&LaunchImage::imageData>("launchImageKey"),
                           field<&LaunchImage::adv>("launchItemKey"),
                       });
    return type;
}

} // namespace ql
