#pragma once

#include <QString>

#include <vector>

namespace ql {

/// Turns Simplified characters into Traditional ones, with one array lookup for each unit.
class OBCConvertor
{
public:
    /// `pairs` holds each Traditional character followed by its Simplified one. The later of two
    /// pairs for a character wins, and a last unit without a partner is ignored.
    explicit OBCConvertor(QStringView pairs);

    /// The converter over the resource "ts.tab". Without that file it changes nothing.
    static const OBCConvertor &getInstance();

    QString s2t(QStringView text) const;

private:
    std::vector<char16_t> m_st;
};

} // namespace ql
