/*
 * Draws a font's title above a fixed sample line, both set in the font's family. The constructor
 * works out the title and the family once and keeps them as strings, so painting does not need the
 * QLFont again. Each paint puts the family ahead of the interface font's own families, which
 * leaves those as the fallback for a family the machine lacks.
 */
#include "LocalBooks/Fonts/FontPreview.h"

#include "Foundation/Fonts/QLFont.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Look.h"

#include <QPainter>

namespace ql {

namespace {

constexpr int titleHeight = 34;
constexpr int sampleHeight = 22;

/// Until a font is downloaded, an installed one of the same design stands in for it.
QString previewFamily(const QLFont &font)
{
    static const QHash<QString, QString> installedFamilies{{"霞鹜文楷", "LXGW WenKai"},
                                                           {"霞鹜文楷等宽", "LXGW WenKai Mono"},
                                                           {"思源宋体", "Noto Serif CJK SC"}};
    return installedFamilies.value(font.displayName, font.fullName);
}

QFont inFamily(QFont font, const QString &family)
{
    if (!family.isEmpty())
        font.setFamilies(QStringList{family} + font.families());
    return font;
}

} // namespace

QString fontTitle(const QLFont &font)
{
    return localized(font.fontSource == FontSource::System ? "系统字体" : font.displayName);
}

FontPreview::FontPreview(const QLFont &font, QWidget *parent)
    : QWidget(parent)
    , m_title(fontTitle(font))
    , m_family(previewFamily(font))
{
    // Mouse events go to the widget beneath. Without this the preview would take the clicks meant
    // for the MoreFontCell it covers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize FontPreview::sizeHint() const
{
    return {120, titleHeight + sampleHeight};
}

void FontPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Title and sample are centred as one block: in a widget 95 high the title starts at (95 - 56)
    // / 2 = 19.
    const QRect title(0, (height() - sizeHint().height()) / 2, width(), titleHeight);
    Look::drawElidedText(painter, title, m_title, inFamily(Look::font(20), m_family), Look::text,
                         Qt::AlignHCenter);
    Look::drawElidedText(painter, QRect(0, title.bottom(), width(), sampleHeight),
                         localized("一卷在手 Aa 123"), inFamily(Look::font(13), m_family),
                         Look::secondaryText, Qt::AlignHCenter);
}

} // namespace ql
