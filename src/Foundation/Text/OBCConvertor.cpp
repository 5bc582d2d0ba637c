#include "Foundation/Text/OBCConvertor.h"

#include "Foundation/Config/EmbeddedMode.h"
#include "Foundation/Text/TextDecoding.h"

#include <algorithm>
#include <numeric>

namespace ql {

constexpr std::size_t kUtf16UnitCount = 0x10000;

OBCConvertor::OBCConvertor(QStringView pairs)
    : m_st(kUtf16UnitCount)
{
    std::iota(m_st.begin(), m_st.end(), u'\0');
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        m_st[pairs[i + 1].unicode()] = pairs[i].unicode();
}

const OBCConvertor &OBCConvertor::getInstance()
{
    static const OBCConvertor instance(stringFromFile(pathForResource("ts.tab")));
    return instance;
}

QString OBCConvertor::s2t(QStringView text) const
{
    QString result(text.size(), Qt::Uninitialized);
    std::transform(text.utf16(), text.utf16() + text.size(), result.data(),
                   [table = m_st.data()](char16_t unit) { return table[unit]; });
    return result;
}

} // namespace ql
