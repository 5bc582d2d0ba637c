#include "Account/Profile/UserInfoCell.h"

#include "Foundation/Account/User.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/Downloads/ImageLoader.h"
#include "Platform/Ui/Images.h"

namespace ql {

namespace {

constexpr int avatarSize = 36;

QPixmap roundPicture(const QPixmap &picture)
{
    const qreal ratio = picture.devicePixelRatio();
    QPixmap round(picture.size());
    round.setDevicePixelRatio(ratio);
    // A new pixmap starts with undefined content, and the clip keeps the corners from being
    // painted.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    // The painter counts in logical units: 72 pixels at a ratio of 2 give a circle 36 wide.
    circle.addEllipse(QRectF(QPointF(), QSizeF(picture.size()) / ratio));
    painter.setClipPath(circle);
    painter.drawPixmap(0, 0, picture);
    return round;
}

} // namespace

UserInfoCell::UserInfoCell(Row row, const QString &title, QWidget *parent)
    : FormRow(title, parent)
    , m_row(row)
{
    if (row != Row::Account)
        onClick([] {});
    if (row == Row::Avatar) {
        m_userImage = new QLabel;
        m_userImage->setFixedSize(avatarSize, avatarSize);
        setAccessory(m_userImage);
    }
}

void UserInfoCell::fillItemAtIndexPath(const User *user)
{
    switch (m_row) {
    case Row::Account:
        if (user && !user->un.isEmpty())
            setDetail(user->un);
        break;
    case Row::Avatar:
        showAvatar(user ? user->profileImage : QString());
        break;
    case Row::Nickname:
        setDetail(user && !user->nickname.isEmpty() ? localized(user->nickname)
                                                    : localized("书友"));
        break;
    case Row::Email:
        setDetail(localized("用户找回密码 "));
        break;
    case Row::Password:
        setDetail({});
        break;
    }
}

void UserInfoCell::showAvatar(const QString &address)
{
    if (!m_shownAvatar.isNull() && m_shownAvatar == address)
        return;
    m_shownAvatar = address;
    const QSize size(avatarSize, avatarSize);
    m_userImage->setPixmap(roundPicture(Images::named("user_head_1", size)));
    if (address.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    ImageLoader::load(address, size * ratio, this, [this, address, ratio](const QImage &image) {
        if (image.isNull() || address != m_shownAvatar)
            return;
        QPixmap picture = QPixmap::fromImage(image).scaled(QSize(avatarSize, avatarSize) * ratio,
                                                           Qt::KeepAspectRatioByExpanding,
                                                           Qt::SmoothTransformation);
        picture.setDevicePixelRatio(ratio);
        m_userImage->setPixmap(roundPicture(picture));
    });
}

} // namespace ql
