#include "Account/About/AboutQuillaneVC.h"

#include "Foundation/Config/Config.h"
#include "Foundation/Device/COAppTool.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Shell/Navigation/AppDelegate.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QElapsedTimer>
#include <QPropertyAnimation>
#include <QRandomGenerator>

namespace ql {

namespace {

constexpr int logoSize = 90;
constexpr int logoCornerRadius = 15;
constexpr int aboutLineSpacing = 10;
constexpr int floatMs = 200;
/// The floating icon's centre stays below this line.
constexpr int floatTop = 64;
/// Three taps count as one gesture when each follows the last this quickly.
constexpr qint64 multiTapMs = 450;
constexpr int tapsToDeveloper = 3;

constexpr const char *aboutText =
    "墨屿小说是一款为爱读书的人做的阅读应用：书架收纳本地与在线的书，排版安静耐看，"
    "支持多种格式、夜间模式与听书。愿每一次翻页，都像在海上望见一座小岛。";

QPixmap roundedLogo()
{
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap logo(QSize(logoSize, logoSize) * ratio);
    logo.setDevicePixelRatio(ratio);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath corners;
    corners.addRoundedRect(QRectF(0, 0, logoSize, logoSize), logoCornerRadius, logoCornerRadius);
    painter.setClipPath(corners);
    Images::draw(painter, QRectF(0, 0, logoSize, logoSize), "appicon180");
    return logo;
}

QLabel *makeLogo(QWidget *parent)
{
    auto *logo = new QLabel(parent);
    logo->setFixedSize(logoSize, logoSize);
    logo->setPixmap(roundedLogo());
    logo->setCursor(Qt::PointingHandCursor);
    return logo;
}

} // namespace

AboutQuillaneVC::AboutQuillaneVC() = default;

AboutQuillaneVC::~AboutQuillaneVC() = default;

QWidget *AboutQuillaneVC::animationImageView() const
{
    return m_animationImageView.data();
}

void AboutQuillaneVC::viewDidLoad()
{
    creatViews();
    m_debugButton->setVisible(Config::number("IsMaltrey") != 0);
    creatEvent();
    setupNavigationItem();
    creatRecognizer();
    QLBaseViewController::viewDidLoad();
}

void AboutQuillaneVC::creatViews()
{
    setBackgroundColor(Look::surface);
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(Look::margin * 2, Look::margin * 3, Look::margin * 2, Look::margin);
    column->setSpacing(Look::margin / 2);

    m_logo = makeLogo(view());
    // The floating icon leaves the logo's place empty, and the rest where it was.
    QSizePolicy keepsPlace = m_logo->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    m_logo->setSizePolicy(keepsPlace);
    column->addWidget(m_logo, 0, Qt::AlignHCenter);

    auto *name = new Label("墨屿小说", 20);
    name->setBold();
    m_tipLabels.append(name);
    column->addWidget(name, 0, Qt::AlignHCenter);

    m_versionLabel = new Label({}, 14, Look::secondaryText);
    m_versionLabel->setText(localized("版本:%1").arg(COAppTool::appVersionName()));
    column->addWidget(m_versionLabel, 0, Qt::AlignHCenter);
    column->addSpacing(Look::margin);

    m_aboutLabel = new Label({}, 15, Look::text);
    m_aboutLabel->setWordWrap(true);
    m_aboutLabel->setTextFormat(Qt::RichText);
    m_aboutLabel->setText(QString("<p style=\"line-height:%1px\">%2</p>")
                              .arg(15 + aboutLineSpacing)
                              .arg(QString(aboutText).toHtmlEscaped()));
    column->addWidget(m_aboutLabel);
    column->addSpacing(Look::margin);

    m_commentBtn = new Button("给墨屿评个分");
    m_commentBtn->setFontSize(16);
    m_commentBtn->setCornerRadius(20);
    m_commentBtn->setPadding({Look::margin * 2, 10});
    const QColor accent = QLAppThemeManager::shareManager().colorForButton();
    m_commentBtn->setColors(Button::State::Normal, {accent, Qt::transparent, accent});
    column->addWidget(m_commentBtn, 0, Qt::AlignHCenter);

    m_debugButton = new Button("开发测试");
    m_debugButton->setFontSize(14);
    m_debugButton->setColor(Look::secondaryText);
    column->addWidget(m_debugButton, 0, Qt::AlignHCenter);
    column->addStretch();

    auto *copyright = new Label("Copyright © 2026 墨屿工作室 保留所有权利", 12, Look::hintText);
    m_tipLabels.append(copyright);
    column->addWidget(copyright, 0, Qt::AlignHCenter);
}

void AboutQuillaneVC::setupSTText()
{
    for (Label *tip : m_tipLabels)
        tip->setText(localized(tip->text()));
    m_commentBtn->setText(localized(m_commentBtn->text()));
}

void AboutQuillaneVC::creatEvent()
{
    m_commentBtn->onClick(
        [] { QLGetAppDelegate().openStorePage(COAppTool::commonUrl(Config::text("appStoreId"))); });
    m_debugButton->onClick([this] { debugButtonTapped(); });
}

void AboutQuillaneVC::setupNavigationItem()
{
    setTitle(localized("关于墨屿"));
}

void AboutQuillaneVC::creatRecognizer()
{
    new TapGesture(m_logo, [this](QPointF) { logoTapped(); });
    m_lastTap = std::make_unique<QElapsedTimer>();
    new TapGesture(view(), [this](QPointF) { countTap(); });
}

void AboutQuillaneVC::countTap()
{
    const bool follows = m_lastTap->isValid() && m_lastTap->elapsed() <= multiTapMs;
    m_tapCount = follows ? m_tapCount + 1 : 1;
    m_lastTap->start();
    if (m_tapCount == tapsToDeveloper) {
        m_tapCount = 0;
        handleThreeTapGesture();
    }
}

void AboutQuillaneVC::handleThreeTapGesture()
{
    QLGetAppDelegate().open(Destination::DeveloperSettings);
}

void AboutQuillaneVC::debugButtonTapped()
{
    QLGetAppDelegate().open(Destination::DeveloperTests);
}

void AboutQuillaneVC::logoTapped()
{
    if (m_animationImageView)
        return;
    const QRect frame = m_logo->geometry();
    m_logo->hide();
    m_animationImageView = makeLogo(view());
    m_animationImageView->setGeometry(frame);
    m_animationImageView->show();
    m_animationImageView->raise();
    new TapGesture(m_animationImageView, [this](QPointF) { animationImageViewTapped(); });
    animationImageViewTapped();
}

void AboutQuillaneVC::animationImageViewTapped()
{
    QRandomGenerator &random = *QRandomGenerator::global();
    // The icon lands anywhere that shows it whole, its centre below the top line.
    const QSize size = m_animationImageView->size();
    const int width = std::max(1, view()->width() - size.width());
    const int top = std::max(floatTop, size.height() / 2);
    const int height = std::max(1, view()->height() - size.height() / 2 - top);
    const QPoint centre(size.width() / 2 + int(random.generate() % quint32(width)),
                        top + int(random.generate() % quint32(height)));
    auto *animation = new QPropertyAnimation(m_animationImageView, "pos", m_animationImageView);
    animation->setDuration(floatMs);
    animation->setEndValue(centre - QPoint(size.width() / 2, size.height() / 2));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace ql
