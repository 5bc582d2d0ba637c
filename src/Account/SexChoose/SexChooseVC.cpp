/*
 * Offers two pictures, plays two animation stages for the one tapped, and then replaces the
 * window's root with the tabs. The animation never moves widgets itself: it changes two
 * PictureState values, and layOutPictures turns them into geometry. Tapping a picture and skipping
 * both store the answer in the cached user and send it to the server. The first of these actions
 * sets m_isChoosing, which is not cleared again, so one screen gives one answer.
 */
#include "Account/SexChoose/SexChooseVC.h"

#include "Foundation/Account/UserManager2.h"
#include "Foundation/Text/STTransformer.h"
#include "Network/NetworkService.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Shell/Extensions/Views.h"
#include "Shell/Navigation/AppDelegate.h"

#include <QPainter>
#include <QTimer>

namespace ql {

namespace {

inline const QString female = QStringLiteral("0");
inline const QString male = QStringLiteral("1");

// Length of each of the two stages, so a choice takes about a second to reach the tabs.
constexpr int stageMs = 500;
// Share of the view's width for each picture. At a width of 400 a picture is 128 wide, and with
// centres 100 either side of the middle, 72 remains between the two.
constexpr double pictureShare = 0.32;
constexpr int captionGap = 12;

double lerp(double from, double to, double progress)
{
    return from + (to - from) * progress;
}

} // namespace

/// One of the two choices: a round picture with its caption below, able to fade.
class PreferencePicture : public QWidget
{
public:
    PreferencePicture(QString imageName, QWidget *parent)
        : QWidget(parent)
        , m_imageName(std::move(imageName))
    {
        setCursor(Qt::PointingHandCursor);
    }

    void setCaption(const QString &caption)
    {
        m_caption = caption;
        setAccessibleName(caption);
        update();
    }

    void setOpacity(double opacity)
    {
        m_opacity = opacity;
        update();
    }

    /// The caption's height below a picture of the widget's width.
    static int captionHeight() { return 24 + captionGap; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Applies to the picture and the caption alike, so both fade together.
        painter.setOpacity(m_opacity);
        // The picture is a square of the widget's full width, and the caption takes what lies
        // below. At a width of 128 the text runs from 140 to 164, which is why the widget must be
        // captionHeight() taller than it is wide.
        const QRectF picture(0, 0, width(), width());
        Images::draw(painter, picture, m_imageName);
        painter.setFont(Look::font(17, QFont::Medium));
        painter.setPen(Look::text);
        painter.drawText(QRectF(0, width() + captionGap, width(), 24), Qt::AlignCenter, m_caption);
    }

private:
    QString m_imageName;
    QString m_caption;
    double m_opacity = 1;
};

SexChooseVC::SexChooseVC()
{
    setNavigationBarHidden(true);
}

void SexChooseVC::viewDidLoad()
{
    setBackgroundColor(Look::surface);
    setupViews();
    QLBaseViewController::viewDidLoad();
}

// Creates the widgets without any text; setupSTText fills in the texts and captions.
void SexChooseVC::setupViews()
{
    m_titleLabel = new Label({}, 24, Look::text, view());
    m_titleLabel->setBold();
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_subtitleLabel = new Label({}, 14, Look::secondaryText, view());
    m_subtitleLabel->setAlignment(Qt::AlignCenter);

    m_jumpButton = new Button({}, view());
    m_jumpButton->setFontSize(15);
    m_jumpButton->setColor(Look::secondaryText);
    m_jumpButton->setPadding({Look::margin, 8});
    m_jumpButton->onClick([this] { jumpButtonAction(); });

    m_femaleImgView = new PreferencePicture("sex_choose_female", view());
    m_maleImgView = new PreferencePicture("sex_choose_male", view());
    addTagEvenBlock(m_femaleImgView, [this] { showAnimationForSelectionFemale(true); });
    addTagEvenBlock(m_maleImgView, [this] { showAnimationForSelectionFemale(false); });
}

void SexChooseVC::setupSTText()
{
    m_titleLabel->setText(localized("选择你的阅读偏好"));
    m_subtitleLabel->setText(localized("我们会为你挑选更合口味的书"));
    m_jumpButton->setText(localized("跳过"));
    m_femaleImgView->setCaption(localized("女生小说"));
    m_maleImgView->setCaption(localized("男生小说"));
}

void SexChooseVC::viewDidLayoutSubviews()
{
    const int width = view()->width();
    // The button must take its size from its text first, since its position is measured from the
    // right edge using its width.
    m_jumpButton->adjustSize();
    m_jumpButton->move(width - m_jumpButton->width() - 8, 28);
    m_titleLabel->setGeometry(0, view()->height() / 5, width, 34);
    m_subtitleLabel->setGeometry(0, m_titleLabel->geometry().bottom() + 8, width, 22);
    // Once a choice is made, the animation owns both states. Resetting them on a resize would
    // throw the pictures back to where they started.
    if (!m_isChoosing) {
        m_female = {width * pictureShare, -width / 4.0};
        m_male = {width * pictureShare, width / 4.0};
    }
    layOutPictures();
}

// Places both pictures from their states. In a view of 400 by 800, the female picture starts with
// width 128 and offset -100, so it sits at x = 200 - 100 - 64 = 36 and y = 420 - 64 = 356. The
// vertical middle is that of the picture alone; the caption hangs below it.
void SexChooseVC::layOutPictures()
{
    const double middleX = view()->width() / 2.0;
    const double middleY = view()->height() / 2.0 + 20;
    const auto place = [&](PreferencePicture *picture, const PictureState &state) {
        // The chosen picture is deleted at the end of the animation, and a layout after that finds
        // its QPointer null.
        if (!picture)
            return;
        const int height = int(state.width) + PreferencePicture::captionHeight();
        picture->setGeometry(int(middleX + state.centerOffset - state.width / 2),
                             int(middleY - state.width / 2), int(state.width), height);
    };
    place(m_femaleImgView, m_female);
    place(m_maleImgView, m_male);
}

// In the first stage the picture not chosen shrinks to half and drifts outwards, while the chosen
// one grows and moves to the centre. From width 128 and offset 100 these end at 64 and 150, and at
// 192 and 0. In the second stage the chosen one grows past the view's edges and fades out.
void SexChooseVC::showAnimationForSelectionFemale(bool isFemale)
{
    if (m_isChoosing)
        return;
    m_isChoosing = true;
    PictureState &chosen = isFemale ? m_female : m_male;
    PictureState &other = isFemale ? m_male : m_female;
    PreferencePicture *chosenPicture = isFemale ? m_femaleImgView : m_maleImgView;
    // The starting values are copied because every step overwrites the states; interpolating from
    // the live values would compound the change.
    const PictureState chosenStart = chosen;
    const PictureState otherStart = other;

    m_animator.run(
        stageMs,
        [=, this, &chosen, &other](double progress) {
            other.width = lerp(otherStart.width, otherStart.width * 0.5, progress);
            other.centerOffset =
                lerp(otherStart.centerOffset, otherStart.centerOffset * 1.5, progress);
            chosen.width = lerp(chosenStart.width, chosenStart.width * 1.5, progress);
            chosen.centerOffset = lerp(chosenStart.centerOffset, 0, progress);
            layOutPictures();
        },
        [=, this, &chosen] {
            // The answer goes out between the stages, so the request is already under way while
            // the second one plays.
            sendRequestToServer(isFemale ? female : male);
            const double grownFrom = chosen.width;
            // Started from the end of the first, so it runs once that has let go.
            QTimer::singleShot(0, this, [=, this, &chosen] {
                m_animator.run(
                    stageMs,
                    [=, this, &chosen](double progress) {
                        // The view's width is read at each step, so the growth follows a resize.
                        // At 400 it runs from 192 to 600.
                        chosen.width = lerp(grownFrom, view()->width() * 1.5, progress);
                        layOutPictures();
                        if (chosenPicture)
                            chosenPicture->setOpacity(1 - progress);
                    },
                    [=, this] {
                        delete chosenPicture;
                        showTabs();
                    });
            });
        });
}

void SexChooseVC::sendRequestToServer(const QString &sex)
{
    saveUserSex(sex);
    // No completion handler is given: the screen moves on to the tabs without waiting for the
    // server.
    NetworkService::submitUserLabelsWithRequestCompletionBlcok(UserLabelsRequest{{}, sex}, {});
}

// Without a cached user nothing is stored, though the caller still sends the request.
void SexChooseVC::saveUserSex(const QString &sex)
{
    const UserPtr user = UserManager2::cachedUser();
    if (!user)
        return;
    user->sex = sex;
    UserManager2::cacheUser(user);
}

// Skipping counts as the male choice and goes to the tabs without the animation. Setting the flag
// also makes later taps on the pictures do nothing.
void SexChooseVC::jumpButtonAction()
{
    if (m_isChoosing)
        return;
    m_isChoosing = true;
    sendRequestToServer(male);
    showTabs();
}

// Must stay the last statement of its callers, because the screen may be gone once it returns.
void SexChooseVC::showTabs()
{
    // The window deletes this screen with its old root.
    QLGetAppDelegate().changeRootViewController(RootKind::TabsWithoutAnimation);
}

} // namespace ql
