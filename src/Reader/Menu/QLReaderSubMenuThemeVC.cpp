/*
 * Offers the brightness and, for a text book, a grid of theme tiles below it. Both only report to
 * the delegate; the tiles look up the current theme whenever they are painted, so a repaint is
 * enough to move the tick. The height of the panel and the places of the tiles both derive from
 * tilesPerRow, which depends on the width, so the width must be set before the height is asked
 * for.
 */
#include "Reader/Menu/QLReaderSubMenuThemeVC.h"

#include "Foundation/Reader/BookReaderSetting.h"
#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controls/MenuLook.h"
#include "PageEngine/Controls/ReaderButtons.h"
#include "PageEngine/Pages/PageBackground.h"
#include "Platform/Ui/Images.h"
#include "Shell/Controls/Slider.h"

#include <QBoxLayout>
#include <QPainter>

namespace ql {

namespace {

/// In percent.
constexpr int dimmest = 30;
// Also the divisor between the percentages here and the stored fraction.
constexpr int brightest = 100;
constexpr int brightnessStep = 10;

constexpr QSize tileSize(49, 50);
constexpr int gridMargins = 72;
constexpr int gridBottomMargin = 8;

int storedBrightness()
{
    // The setting holds a fraction, so 0.7 becomes 70; rounding keeps a product just under a whole
    // number from losing one percent.
    return qRound(BookReaderSetting::sharedBookReaderSetting().brightness * brightest);
}

/// A swatch of a theme's paper, with a letter in its ink or, for the current theme, a tick.
class QLReaderThemeCell : public QAbstractButton
{
public:
    QLReaderThemeCell(const Theme &theme, QWidget *parent)
        : QAbstractButton(parent)
        , m_theme(theme)
    {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        constexpr double radius = 5;
        constexpr int swatchSide = 38;
        const QRect swatch((width() - swatchSide) / 2, (height() - swatchSide) / 2, swatchSide,
                           swatchSide);
        // The paper is made at the first painting and kept. It is made again when the pixel ratio
        // changes, as on moving to another screen, where the old image would have the wrong
        // resolution.
        if (m_paper.devicePixelRatio() != devicePixelRatio() || m_paper.isNull())
            m_paper = pageBackground(m_theme, swatch.size(), devicePixelRatio());

        QPainter painter(this);
        painter.setOpacity(isDown() ? 0.6 : 1);
        // Without this a brush pattern would start at the corner of the tile and not at that of
        // the swatch.
        painter.setBrushOrigin(swatch.topLeft());
        Look::fillRounded(painter, swatch, radius, m_paper);
        Look::strokeRounded(painter, swatch, radius,
                            m_theme.isDarkTheme ? MenuLook::line.lighter(130) : Qt::black);

        const QRect symbol = swatch.adjusted(10, 10, -10, -10);
        if (m_theme.isEqual(BookReaderSetting::sharedBookReaderSetting().theme())) {
            // The ring lies 3 outside the swatch, so its radius grows by 3 as well, to 8, and the
            // corners stay parallel. At a side of 44 it still fits the tile of 49 by 50.
            Look::strokeRounded(painter, swatch.adjusted(-3, -3, 3, 3), radius + 3,
                                MenuLook::accent(), 2);
            Images::draw(painter, symbol, "checkmark", m_theme.fontColor);
        } else if (!m_theme.isForDayTimeMode) {
            Images::draw(painter, symbol.adjusted(2, 2, -2, -2), "reader_floating_nightmode",
                         m_theme.fontColor);
        } else {
            Look::drawElidedText(painter, swatch, "文", Look::font(14), m_theme.fontColor,
                                 Qt::AlignHCenter);
        }
    }

private:
    Theme m_theme;
    QImage m_paper;
};

} // namespace

QLReaderSubMenuThemeVC::QLReaderSubMenuThemeVC(const Book &sourceBook,
                                               QLReaderSubMenuThemeVCDelegate &delegate)
    : m_delegate(delegate)
{
    addBrightnessRow();
    // Without tiles the panel is a single row, which panelHeight and tilesPerRow both allow for.
    if (!sourceBook.isTextBook())
        return;
    for (const Theme &theme : BookReaderSetting::allSupportedThemes()) {
        auto *tile = new QLReaderThemeCell(theme, view());
        // The count is taken before the tile is appended, so the names run from 1.
        tile->setAccessibleName(localized("主题%1").arg(m_tiles.size() + 1));
        // The handler keeps its own copy of the theme, since it outlives the loop.
        connect(tile, &QAbstractButton::clicked, this,
                [this, theme] { m_delegate.menuThemeVCDidSelectTheme(theme); });
        m_tiles.append(tile);
    }
}

void QLReaderSubMenuThemeVC::addBrightnessRow()
{
    const auto makeButton = [this](const QString &image, const QString &description, int step) {
        auto *button = QLReaderSimpleBtn::withIcon(image, localized(description));
        button->setFixedSize(42, 36);
        button->onClick([this, step] { handleBrightnessAction(step); });
        return button;
    };

    m_brightnessSlideView = new Slider;
    m_brightnessSlideView->setTint(MenuLook::accent());
    m_brightnessSlideView->setRange(dimmest, brightest);
    m_brightnessSlideView->setValue(storedBrightness());
    // Connected only after the range and the value are set, so opening the panel does not report a
    // change of brightness.
    connect(m_brightnessSlideView, &Slider::valueChanged, this, [this](int value) {
        m_delegate.menuThemeVCChangeBrightnessTo(double(value) / brightest);
    });

    QHBoxLayout *row = addRow();
    row->addWidget(makeButton("reader_brightness_down", "调暗", -brightnessStep));
    row->addWidget(m_brightnessSlideView);
    row->addWidget(makeButton("reader_brightness_up", "调亮", brightnessStep));
}

void QLReaderSubMenuThemeVC::handleBrightnessAction(int step)
{
    // Only the slider is moved; its valueChanged then reports the new brightness. The step counts
    // from the stored value, so 70 goes to 80.
    m_brightnessSlideView->setValue(storedBrightness() + step);
}

void QLReaderSubMenuThemeVC::reloadMenu()
{
    for (QWidget *tile : std::as_const(m_tiles))
        tile->update();
}

int QLReaderSubMenuThemeVC::tilesPerRow() const
{
    // At a width of 400, (400 - 72) / 49 gives 6 columns, or 5 if there are just five tiles. The
    // lower limit of 1 matters in a very narrow view and without tiles, as the callers divide by
    // the result.
    return std::max(1, std::min((width() - gridMargins) / tileSize.width(), int(m_tiles.size())));
}

int QLReaderSubMenuThemeVC::panelHeight() const
{
    if (m_tiles.isEmpty())
        return rowHeight;
    // Rounds up, so that a last row that is not full counts too: 7 tiles at 6 to a row give (7 +
    // 5) / 6 = 2 rows.
    const int rows = (int(m_tiles.size()) + tilesPerRow() - 1) / tilesPerRow();
    return rowHeight + rows * tileSize.height() + gridBottomMargin;
}

void QLReaderSubMenuThemeVC::viewDidLayoutSubviews()
{
    MenuPanel::viewDidLayoutSubviews();

    // The tiles spread a little, so that a full row is about as wide as the one above.
    const int columns = tilesPerRow();
    // The distance from one tile's left edge to the next is at most 59, and less where the width
    // does not allow it.
    const int pitch = std::min((width() - Look::margin) / columns, tileSize.width() + 10);
    // Centres a full row, whose last tile adds its own width and not a whole pitch. With 6 columns
    // at 59 in a width of 400, that is (400 - 295 - 49) / 2 = 28.
    const int left = (width() - pitch * (columns - 1) - tileSize.width()) / 2;
    for (int index = 0; index < m_tiles.size(); ++index) {
        // Tile 7 of a grid with 6 columns lands in column 1 of row 1, both counted from 0. A last
        // row that is not full starts at the same left edge as the others.
        const QPoint corner(left + index % columns * pitch,
                            rowHeight + index / columns * tileSize.height());
        m_tiles[index]->setGeometry({corner, tileSize});
    }
}

} // namespace ql
