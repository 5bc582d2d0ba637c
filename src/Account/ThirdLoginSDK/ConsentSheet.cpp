/*
 * Shows a bottom sheet that asks the reader to agree to a sign-in or a share, and hands the choice
 * to a callback. ask either pushes a Sheet as a popup or, when no popup can be pushed, posts a
 * refusal to the main thread. The sheet holds the callback until one of its two buttons is
 * pressed, then takes it out, starts to hide itself and calls it. Taps on the mask are ignored, so
 * an answer needs a button.
 */
#include "Account/ThirdLoginSDK/ConsentSheet.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/Queues.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QBoxLayout>
#include <QPainter>

namespace ql::ConsentSheet {

namespace {

constexpr int buttonHeight = 44;
constexpr int iconSize = 56;
constexpr int previewHeight = 120;
constexpr QColor badgeColor(0xFF, 0xF3, 0xD6);
constexpr QColor badgeText(0x9A, 0x64, 0x00);

class Sheet : public QWidget
{
public:
    Sheet(const Request &request, std::function<void(bool)> answer)
        : m_answer(std::move(answer))
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(Look::margin * 2, 20, Look::margin * 2, 28);
        column->setSpacing(12);

        auto *badge = new Label(localized("本地替身"), 12, badgeText);
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(72, 22);
        // The radius of 11 is half of the badge's height of 22, which makes its ends round.
        badge->setStyleSheet(QString("background:%1;border-radius:11px;").arg(badgeColor.name()));
        column->addWidget(badge, 0, Qt::AlignHCenter);

        auto *icon = new QLabel;
        icon->setPixmap(Images::named("AppIcon60x60", {iconSize, iconSize}));
        column->addWidget(icon, 0, Qt::AlignHCenter);

        auto *title = new Label(localized(request.title), 18);
        title->setBold();
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);

        auto *detail = new Label(localized(request.detail), 14, Look::secondaryText);
        detail->setWordWrap(true);
        detail->setAlignment(Qt::AlignCenter);
        column->addWidget(detail);

        // A sign-in request carries no picture, and image data that cannot be decoded gives a null
        // one; in both cases the row is left out.
        if (!request.picture.isNull()) {
            auto *preview = new QLabel;
            preview->setPixmap(QPixmap::fromImage(request.picture.scaledToHeight(
                previewHeight * devicePixelRatioF(), Qt::SmoothTransformation)));
            preview->setAlignment(Qt::AlignCenter);
            column->addWidget(preview);
        }

        auto *note = new Label(
            localized(QString("这是本机上的替身，不会连接真实的%1。").arg(request.platformName)),
            12, Look::hintText);
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignCenter);
        column->addWidget(note);

        auto *cancel = new Button(localized("取消"));
        auto *confirm = new Button(localized(request.confirmTitle));
        for (Button *button : {cancel, confirm}) {
            button->setFixedHeight(buttonHeight);
            button->setFontSize(16);
            button->setCornerRadius(buttonHeight / 2.0);
        }
        cancel->setColors(Button::State::Normal, {Look::text, Look::groupedBackground});
        cancel->setColors(Button::State::Pressed,
                          {Look::text, Look::groupedBackground.darker(108)});
        confirm->setColors(Button::State::Normal, {Qt::white, request.color});
        confirm->setColors(Button::State::Pressed, {Qt::white, request.color.darker(115)});
        cancel->onClick([this] { close(false); });
        confirm->onClick([this] { close(true); });
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        buttons->addWidget(cancel, 1);
        buttons->addWidget(confirm, 1);
        column->addSpacing(8);
        column->addLayout(buttons);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = Look::cardRadius;
        // The rectangle reaches below the widget by the corner radius, so the lower rounded
        // corners are clipped away. The top corners look round and the bottom edge stays straight.
        Look::fillRounded(painter, rect().adjusted(0, 0, 0, int(radius)), radius, Look::surface);
    }

private:
    void close(bool agreed)
    {
        // The sheet slides out with an animation, so a button may be pressed again meanwhile. By
        // then m_answer is empty and the press does nothing.
        if (!m_answer)
            return;
        // The callback moves into a local variable before anything else happens. That empties the
        // member for the test above and keeps the function alive even if the sheet goes away
        // before the call below ends.
        const std::function<void(bool)> answer = std::exchange(m_answer, {});
        ViewUtils::hidePopupWithViewToDirectionWithAnimation(this, ViewUtilsDirectionBottom,
                                                             Animated::Yes);
        answer(agreed);
    }

    // Holds the callback until the first button press; empty means that the sheet has answered.
    std::function<void(bool)> m_answer;
};

} // namespace

void ask(const Request &request, std::function<void(bool agreed)> answer)
{
    if (!ViewUtils::canPushPopupView()) {
        // Posted instead of called directly, so the caller of ask gets the refusal after ask has
        // returned, as it would from a sheet.
        postToMainThread([answer] { answer(false); });
        return;
    }
    ViewUtils::
        pushPopupViewFromDirectionToDirectionRemoveToDirectionCanMaskViewRespondWithAnimation(
            new Sheet(request, std::move(answer)), ViewUtilsDirectionBottom,
            ViewUtilsDirectionBottom, ViewUtilsDirectionBottom, MaskTap::Ignored, Animated::Yes);
}

} // namespace ql::ConsentSheet
