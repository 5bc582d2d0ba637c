#include "Payment/Screens/PurchaseControls.h"

#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "Shell/Theme/ThemedControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace ql {

namespace {

constexpr int heroPadding = 20;
constexpr int tileRadius = 10;
constexpr int tileHeight = 72;
constexpr int tileHeightWithDetail = 88;
constexpr int tileSpacing = 12;
constexpr double chosenBorderWidth = 1.5;
constexpr double chosenFillAlpha = 0.08;
/// The strip keeps clear of the window's bottom corner, where night mode puts its own button.
constexpr QMargins checkoutMargins(Look::margin, 12, Look::margin, 28);
constexpr QSize actionSize(132, 40);

QColor accent()
{
    return QLAppThemeManager::shareManager().colorForButton();
}

QColor strongAccent()
{
    return QLAppThemeManager::shareManager().colorForText();
}

/// One product: its name large, its price in the accent, an optional line below.
class OptionTile : public QAbstractButton
{
public:
    explicit OptionTile(Option option, QWidget *parent = nullptr)
        : QAbstractButton(parent)
        , m_option(std::move(option))
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(m_option.title);
        setAccessibleDescription(QStringList{m_option.price, m_option.detail}.join(' ').trimmed());
        setFixedHeight(m_option.detail.isEmpty() ? tileHeight : tileHeightWithDetail);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        followTheme(this, [this] { update(); });
    }

protected:
    void nextCheckState() override {}

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF frame = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        Look::fillRounded(painter, frame, tileRadius, Look::surface);
        if (isChecked()) {
            Look::fillRounded(painter, frame, tileRadius,
                              Look::withAlpha(accent(), chosenFillAlpha));
            Look::strokeRounded(painter, frame, tileRadius, accent(), chosenBorderWidth);
        } else {
            Look::strokeRounded(painter, frame, tileRadius, Look::separator);
        }
        if (isDown())
            Look::fillRounded(painter, frame, tileRadius, Look::pressed);

        const QColor titleColor = isChecked() ? strongAccent() : Look::text;
        const int lines = m_option.detail.isEmpty() ? 2 : 3;
        const double lineHeight = 22;
        double top = (height() - lines * lineHeight) / 2;
        const auto line = [&](const QString &text, const QFont &font, const QColor &color) {
            const QRectF box(8, top, width() - 16, lineHeight);
            Look::drawElidedText(painter, box, text, font, color, Qt::AlignCenter);
            top += lineHeight;
        };
        line(m_option.title, Look::font(17, QFont::Medium), titleColor);
        line(m_option.price, Look::font(14), isChecked() ? strongAccent() : Look::secondaryText);
        if (!m_option.detail.isEmpty())
            line(m_option.detail, Look::font(12), Look::hintText);
    }

private:
    const Option m_option;
};

} // namespace

HeroCard::HeroCard(QWidget *parent)
    : QWidget(parent)
    , m_caption(new Label({}, 13, Look::withAlpha(Qt::white, 0.85)))
    , m_value(new Label({}, 30, Qt::white))
    , m_unit(new Label({}, 14, Qt::white))
    , m_detail(new Label({}, 12, Look::withAlpha(Qt::white, 0.85)))
{
    m_value->setBold();
    m_detail->setWordWrap(true);
    auto *valueRow = new QHBoxLayout;
    valueRow->setSpacing(6);
    valueRow->addWidget(m_value, 0, Qt::AlignBottom);
    // Lifted to sit on the value's baseline rather than below its descent.
    valueRow->addWidget(m_unit, 0, Qt::AlignBottom);
    valueRow->addStretch();
    m_unit->setContentsMargins(0, 0, 0, 6);
    m_unit->hide();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(heroPadding, heroPadding, heroPadding, heroPadding);
    column->setSpacing(6);
    column->addWidget(m_caption);
    column->addLayout(valueRow);
    column->addSpacing(2);
    column->addWidget(m_detail);
    followTheme(this, [this] { update(); });
}

void HeroCard::setCaption(const QString &caption)
{
    m_caption->setText(caption);
}

void HeroCard::setValue(const QString &value)
{
    m_value->setText(value);
}

void HeroCard::setUnit(const QString &unit)
{
    m_unit->setText(unit);
    m_unit->setVisible(!unit.isEmpty());
}

void HeroCard::setDetail(const QString &detail)
{
    m_detail->setText(detail);
}

QString HeroCard::value() const
{
    return m_value->text();
}

void HeroCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, accent());
    gradient.setColorAt(1, strongAccent());
    Look::fillRounded(painter, rect(), Look::cardRadius, gradient);

    // Two faint rings in the corner, so that the card is not a flat slab.
    painter.setPen(QPen(Look::withAlpha(Qt::white, 0.12), 18));
    painter.setBrush(Qt::NoBrush);
    painter.setClipRect(rect());
    const QPointF corner(width() - 28, 18);
    painter.drawEllipse(corner, 56, 56);
    painter.setPen(QPen(Look::withAlpha(Qt::white, 0.08), 10));
    painter.drawEllipse(corner, 96, 96);
}

OptionGrid::OptionGrid(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins({});
    m_grid->setSpacing(tileSpacing);
}

void OptionGrid::setOptions(const QList<Option> &options)
{
    const int columns = std::max(1, int(options.size() <= 3 ? options.size() : 2));
    qDeleteAll(m_tiles);
    m_tiles.clear();
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnStretch(column, 0);
    for (qsizetype i = 0; i < options.size(); ++i) {
        auto *tile = new OptionTile(options[i], this);
        QObject::connect(tile, &QAbstractButton::clicked, this, [this, i] {
            if (i == m_chosen)
                return;
            setChosen(i);
            if (m_onChosen)
                m_onChosen(i);
        });
        m_grid->addWidget(tile, int(i) / columns, int(i) % columns);
        m_tiles.append(tile);
    }
    for (int column = 0; column < columns; ++column)
        m_grid->setColumnStretch(column, 1);
    m_chosen = 0;
    if (!m_tiles.isEmpty())
        m_tiles.first()->setChecked(true);
}

void OptionGrid::setChosen(qsizetype index)
{
    if (index < 0 || index >= m_tiles.size())
        return;
    m_tiles[m_chosen]->setChecked(false);
    m_chosen = index;
    m_tiles[m_chosen]->setChecked(true);
}

CheckoutBar::CheckoutBar(QWidget *parent)
    : QWidget(parent)
    , m_caption(new Label({}, 13, Look::secondaryText))
    , m_due(new Label({}, 20))
    , m_action(new QLThemeButtonFilled)
{
    setFixedHeight(checkoutMargins.top() + actionSize.height() + checkoutMargins.bottom());
    m_due->setBold();
    m_action->setFontSize(16);
    m_action->setCornerRadius(actionSize.height() / 2.0);
    m_action->setFixedSize(actionSize);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(checkoutMargins);
    row->setSpacing(8);
    row->addWidget(m_caption, 0, Qt::AlignVCenter);
    row->addWidget(m_due, 0, Qt::AlignVCenter);
    row->addStretch();
    row->addWidget(m_action, 0, Qt::AlignVCenter);
    followTheme(this, [this] { m_due->setColor(strongAccent()); });
}

void CheckoutBar::setDueCaption(const QString &caption)
{
    m_caption->setText(caption);
}

void CheckoutBar::setDue(const QString &price)
{
    m_due->setText(price);
}

void CheckoutBar::setAction(const QString &title)
{
    m_action->setText(title);
}

void CheckoutBar::setActionEnabled(bool enabled)
{
    m_action->setEnabled(enabled);
}

void CheckoutBar::onAction(std::function<void()> handler)
{
    m_action->onClick(std::move(handler));
}

void CheckoutBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Look::surface);
    Look::drawHairline(painter, rect(), Qt::TopEdge);
}

} // namespace ql
