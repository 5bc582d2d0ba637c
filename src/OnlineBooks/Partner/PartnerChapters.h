#pragma once

#include "Foundation/Books/Chapter.h"

namespace ql {

/// A chapter as the WoRead service lists it.
class WoReadChapter : public Chapter
{
    QL_RECORD(Chapter)
public:
    /// The chapter is charged when the partner's number for it is `firstPaidChapter` or more.
    void initWithJsonWithBeginChapterIndex(const QJsonObject &json, qsizetype firstPaidChapter);

    /// The partner's running indexes, sent back with a request for the text.
    QString chapterAllIndex;
    QString volumeAllIndex;
};

/// A chapter as the HeRead service lists it. `vid` holds the partner's id.
class HeReadChapter : public Chapter
{
    QL_RECORD(Chapter)
public:
    void initWithJson(const QJsonObject &json) override;
};

/// A partner sends the same member now as a text and now as a number. Null for anything else.
QString textOfJson(const QJsonValue &value);

} // namespace ql
