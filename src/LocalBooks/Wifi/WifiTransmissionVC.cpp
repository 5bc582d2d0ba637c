/*
 * Rebuilds the transfer page each time it is about to appear, from the state of the server and the
 * network at that moment. viewWillAppear chooses between a page with the address and one with a
 * reason and tips. Both are built on beginContent, which drops the previous content and returns
 * the layout of an empty card for the caller to fill.
 */
#include "LocalBooks/Wifi/WifiTransmissionVC.h"

#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Wifi/WifiTransfer.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Device/Reachability.h"
#include "Platform/Ui/Images.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"
#include "Shell/Theme/QLAppThemeManager.h"
#include "Shell/Theme/ThemedControls.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>

namespace ql {

namespace {

constexpr int padding = 24;
constexpr QSize iconSize(72, 72);
constexpr int addressHeight = 48;
constexpr int addressRadius = 15;

// Localizes the finished text, so callers pass it unlocalized and with names or numbers already
// inserted.
Label *paragraph(const QString &text, int fontSize, const QColor &color,
                 Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *label = new Label(localized(text), fontSize, color);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

QWidget *makeIcon()
{
    auto *icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    // The tint is drawn into the pixmap, so a new button colour needs a new pixmap. That is why
    // the drawing sits in a callback given to followTheme.
    followTheme(icon, [icon] {
        const QColor tint = QLAppThemeManager::shareManager().colorForButton();
        icon->setPixmap(Images::named("wifi_icon", iconSize, tint));
    });
    return icon;
}

QWidget *makeAddressButton(const QString &address)
{
    auto *button = new QLThemeButtonFilled(address);
    button->setFontSize(17);
    button->setCornerRadius(addressRadius);
    button->setFixedHeight(addressHeight);
    // The handler keeps its own copy of the address. It copies what the button was built with, so
    // a changed address or port needs a rebuilt page.
    button->onClick([address] {
        QGuiApplication::clipboard()->setText(address);
        ViewUtils::showToast("地址已复制");
    });
    return button;
}

QString fetchSSIDInfo()
{
    // The page puts this name between quotation marks, so an unknown network reads as "local"
    // instead of an empty pair.
    const QString name = DeviceInfo::wifiNetworkName();
    return name.isEmpty() ? "local" : name;
}

} // namespace

void WifiTransmissionVC::viewWillAppear()
{
    setTitle(localized("WiFi传书"));
    setBackgroundColor(Look::groupedBackground);

    // The start comes before the network check, so the server may be running even while the page
    // asks for Wi-Fi. A missing Wi-Fi connection also takes precedence over a failed start: with
    // both, the user sees the connection tips first.
    const Status started = WifiTransfer::defaultManager().setupWebServer();
    if (Reachability::status() != NetworkStatus::WiFi) {
        createSecondView(
            "请确认您的设备的连接状态",
            {"1. 把本机连接到WiFi", "2. 让传书的电脑连接同一个WiFi", "3. 重新打开本页"});
    } else if (!started) {
        createSecondView(started.failure().message, {"1. 关闭占用端口的程序", "2. 重新打开本页"});
    } else {
        createFirstView();
    }
}

/// Replaces what the screen shows by a header and an empty card, and gives the card's layout.
QVBoxLayout *WifiTransmissionVC::beginContent(const QString &status, const QString &detail)
{
    auto *card = new Card;
    auto *body = new QVBoxLayout(card);
    body->setContentsMargins(padding, padding, padding, padding);
    body->setSpacing(Look::margin);

    Label *headline = paragraph(status, 19, Look::text);
    headline->setBold();

    auto *scroll = new ScrollView;
    QVBoxLayout *column = scroll->column();
    column->setContentsMargins(Look::margin, 2 * padding, Look::margin, padding);
    column->setSpacing(8);
    column->addWidget(makeIcon());
    column->addWidget(headline);
    column->addWidget(paragraph(detail, 14, Look::secondaryText));
    column->addSpacing(padding);
    column->addWidget(card);
    // The stretch takes the spare height, which keeps the icon, texts and card together at the
    // top.
    column->addStretch();

    // On the first appearance m_content is null and the delete does nothing. Later both deletes
    // are needed: a widget accepts no second layout while it has one, and deleting a layout leaves
    // its widgets alive.
    delete m_content;
    delete view()->layout();
    m_content = fillWith(view(), scroll);
    return body;
}

// Needs a running server, since serverAddress would otherwise print port 0. viewWillAppear calls
// it only after a successful start.
void WifiTransmissionVC::createFirstView()
{
    QVBoxLayout *body =
        beginContent("WiFi服务已开启", QString("已连接WiFi名称为\"%1\"").arg(fetchSSIDInfo()));
    body->addWidget(paragraph("在电脑浏览器的地址栏输入", 15, Look::text));
    body->addWidget(makeAddressButton(WifiTransfer::defaultManager().serverAddress()));
    body->addWidget(
        paragraph("电脑与本机须连接同一个WiFi\n传完的书会自动加入书架", 13, Look::secondaryText));
}

// The reason becomes the line under the headline. The tips appear in list order and carry their
// numbers in their own text, so inserting one means renumbering the rest.
void WifiTransmissionVC::createSecondView(const QString &reason, const QStringList &tips)
{
    QVBoxLayout *body = beginContent("WiFi服务未开启", reason);
    Label *heading = paragraph("如何开启", 15, Look::text, Qt::AlignLeft);
    heading->setBold();
    body->addWidget(heading);
    for (const QString &tip : tips)
        body->addWidget(paragraph(tip, 14, Look::secondaryText, Qt::AlignLeft));
}

} // namespace ql
