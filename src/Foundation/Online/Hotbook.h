#pragma once

#include "Foundation/Record/BaseObject.h"

namespace ql {

/// A hot word of the store search.
class Hotbook : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// The subject code or book id of the page that `pt` asks for.
    QString ccu;
    /// The word.
    QString kw;
    /// "subject" or "bdu" for a subject or book page; empty for a search.
    QString pt;
    qint64 oid = 0;
};

using HotbookPtr = std::shared_ptr<Hotbook>;

} // namespace ql
