/*
 * Builds the style screen from two cards of tappable choices and applies a tap at once. A
 * StyleChoice draws its picture through the function it was given and reports taps through
 * `onTap`; it does not mark itself. The controller stores the choice in the shared theme manager,
 * then sets the marks from what the manager holds. A show type goes out through
 * `changeBookShowStyle`, a colour through a notification.
 */
#include "Bookshelf/Bars/QLStyleSettingController.h"

#include "Foundation/Notifications.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/Panels.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ql {

namespace {

constexpr QColor previewBackground(0xFA, 0xFA, 0xFA);
constexpr QColor captionColor(0x66, 0x66, 0x66);

/// The swatch border of each theme on this screen.
QColor swatchBorder(MainColor color)
{
    switch (color) {
    case MainColor::Orange:
        return QColor(0xF5, 0x68, 0x1C);
    case MainColor::Blue:
        return QColor(0x5F, 0x88, 0xA3);
    case MainColor::Pink:
        return QColor(0xCD, 0x5C, 0x69);
    case MainColor::Black:
        return QColor(0, 0, 0);
    }
    return {};
}

void drawGridPreview(QPainter &painter, QRectF rect)
{
    const QColor fill = QLAppThemeManager::shareManager().colorForBlanket();
    // Three covers and four gaps of 8 fill the width: at 152, w is (152 - 32) / 3 = 40, with
    // covers at 8, 56 and 104. A cover is then 54 high and the rows start 64 apart, which leaves
    // 10 between them.
    const double w = (rect.width() - 4 * 8) / 3;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF cover(rect.left() + 8 + column * (w + 8),
                               rect.top() + 8 + row * (w * 1.4 + 8), w, w * 1.35);
            Look::fillRounded(painter, cover, 3, fill);
        }
    }
}

void drawListPreview(QPainter &painter, QRectF rect)
{
    const QColor fill = QLAppThemeManager::shareManager().colorForBlanket();
    // Rows are 40 apart and covers 32 high, so 8 stays free between them and the third ends 120
    // below the top. The text bars start at 40: margin 8, cover 24, gap 8.
    for (int row = 0; row < 3; ++row) {
        const double top = rect.top() + 8 + row * 40;
        Look::fillRounded(painter, QRectF(rect.left() + 8, top, 24, 32), 3, fill);
        Look::fillRounded(painter, QRectF(rect.left() + 40, top + 6, rect.width() * 0.45, 6), 3,
                          Look::disabled);
        Look::fillRounded(painter, QRectF(rect.left() + 40, top + 18, rect.width() * 0.3, 5), 2.5,
                          Look::withAlpha(Look::disabled, 0.6));
    }
}

} // namespace

// `drawPicture` is called on each paint without a check, so it must not be empty.
StyleChoice::StyleChoice(const QString &caption,
                         std::function<void(QPainter &, QRectF)> drawPicture, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
    , m_drawPicture(std::move(drawPicture))
{
    setAccessibleName(caption);
    auto *tap = new TapGesture(this, [this](QPointF) {
        if (onTap)
            onTap();
    });
    tap->onDownChanged = [this](bool down, QPointF) {
        m_isPressed = down;
        update();
    };
}

QSize StyleChoice::sizeHint() const
{
    return {120, 200};
}

void StyleChoice::setMarked(bool marked)
{
    m_isMarked = marked;
    update();
}

void StyleChoice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres a thin outline on whole pixels. At a height of 184 the picture
    // ends at 151.5, and the mark's line runs from 158 to 178.
    const QRectF picture(0.5, 0.5, width() - 1, height() - 33);
    m_drawPicture(painter, picture);
    if (m_isPressed)
        Look::fillRounded(painter, picture, 8, Look::pressed);
    const QColor accent = QLAppThemeManager::shareManager().colorForText();
    const QFont font = Look::font(14);
    const double textWidth = QFontMetrics(font).horizontalAdvance(m_caption);
    // 24 is the icon's 18 and a gap of 6. A caption 56 wide makes a group of 80, which starts at x
    // 20 in a widget of 120; a caption too long for the widget is elided.
    const double markWidth = std::min<double>(width(), 24 + textWidth);
    const QRectF mark((width() - markWidth) / 2, height() - 26, markWidth, 20);
    const QString image = m_isMarked ? "shelf_style_selected" : "shelf_style_selective";
    Images::draw(painter, QRectF(mark.left(), mark.top(), 18, 20), image,
                 m_isMarked ? accent : Look::hintText);
    Look::drawElidedText(painter, mark.adjusted(24, 0, 0, 0), m_caption, font,
                         m_isMarked ? accent : captionColor);
}

QLStyleSettingController::QLStyleSettingController() = default;

void QLStyleSettingController::viewDidLoad()
{
    setTitle("风格设置");
    setBackgroundColor(Look::groupedBackground);
    auto *scroll = new ScrollView;
    fillWith(view(), scroll);
    QVBoxLayout *column = scroll->column();
    column->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    column->setSpacing(8);

    column->addWidget(new Label(localized("书架样式"), 13, Look::secondaryText));
    auto *types = new Card;
    auto *typeRow = new QHBoxLayout(types);
    typeRow->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    typeRow->setSpacing(Look::margin);
    // The order has to be that of the enum's values, because selectMarks() and showTypeChoice()
    // use the value as the position in `m_showTypes`. An entry out of place would mark and return
    // the wrong choice.
    const std::pair<ShelfShowType, const char *> showTypes[] = {{ShelfShowType::Grid, "封面模式"},
                                                                {ShelfShowType::List, "列表模式"}};
    for (const auto &[type, caption] : showTypes) {
        // Copies `type`, as the function runs at paint time, when the loop and its table are gone.
        auto draw = [type = type](QPainter &painter, QRectF rect) {
            Look::fillRounded(painter, rect, 8, previewBackground);
            Look::strokeRounded(painter, rect, 8, Look::separator);
            if (type == ShelfShowType::Grid)
                drawGridPreview(painter, rect);
            else
                drawListPreview(painter, rect);
        };
        auto *choice = new StyleChoice(localized(caption), draw);
        choice->setFixedHeight(184);
        choice->onTap = [this, type = type] { chooseShowType(type); };
        typeRow->addWidget(choice);
        m_showTypes.append(choice);
    }
    column->addWidget(types);

    column->addSpacing(16);
    column->addWidget(new Label(localized("主题颜色"), 13, Look::secondaryText));
    auto *colors = new Card;
    auto *colorRow = new QHBoxLayout(colors);
    colorRow->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    colorRow->setSpacing(8);
    // The same rule of order holds here for `m_colors` and its enum.
    const std::pair<MainColor, const char *> themes[] = {{MainColor::Orange, "活力橙"},
                                                         {MainColor::Blue, "静谧蓝"},
                                                         {MainColor::Pink, "樱花粉"},
                                                         {MainColor::Black, "经典黑"}};
    for (const auto &[color, caption] : themes) {
        auto draw = [color = color](QPainter &painter, QRectF rect) {
            // Each swatch asks for its own theme, not the current one, so its colour stays the
            // same whatever is chosen.
            const QLAppTheme theme = QLAppTheme::of(color);
            const QRectF swatch(rect.center().x() - 24, rect.top() + 8, 48, 48);
            painter.setPen(QPen(swatchBorder(color), 0.5));
            painter.setBrush(theme.neutralColor());
            painter.drawEllipse(swatch);
        };
        auto *choice = new StyleChoice(localized(caption), draw);
        choice->setFixedHeight(96);
        choice->onTap = [this, color = color] { changeTheme(color); };
        colorRow->addWidget(choice);
        m_colors.append(choice);
    }
    column->addWidget(colors);
    column->addStretch();
    selectMarks();
    QLBaseViewController::viewDidLoad();
}

void QLStyleSettingController::selectMarks()
{
    const QLAppThemeManager &theme = QLAppThemeManager::shareManager();
    for (int i = 0; i < m_showTypes.size(); ++i)
        m_showTypes[i]->setMarked(i == int(theme.currentShowType()));
    for (int i = 0; i < m_colors.size(); ++i)
        m_colors[i]->setMarked(i == int(theme.currentMainColor()));
}

StyleChoice *QLStyleSettingController::showTypeChoice(ShelfShowType type) const
{
    // value() gives null for an index out of range, so this is null before viewDidLoad() has
    // filled the list.
    return m_showTypes.value(int(type));
}

StyleChoice *QLStyleSettingController::colorChoice(MainColor color) const
{
    return m_colors.value(int(color));
}

void QLStyleSettingController::chooseShowType(ShelfShowType type)
{
    // A tap on the marked choice ends here and the shelf is not called; changeShowType() itself
    // has no such check and moves no mark.
    if (showTypeChoice(type)->isMarked())
        return;
    changeShowType(type);
    selectMarks();
}

void QLStyleSettingController::changeShowType(ShelfShowType type)
{
    // Stored first, so a callback that asks the manager already finds the new type.
    QLAppThemeManager::shareManager().setCurrentShowType(type);
    if (changeBookShowStyle)
        changeBookShowStyle(type);
}

void QLStyleSettingController::changeTheme(MainColor color)
{
    // The colour is stored before the post, so that observers who ask the manager for colours get
    // the new ones. The marks follow from the stored value too.
    QLAppThemeManager::shareManager().setCurrentMainColor(color);
    NotificationCenter::post(kQLAppThemeChangedNotification);
    selectMarks();
    for (StyleChoice *choice : m_showTypes)
        choice->update();
}

} // namespace ql
