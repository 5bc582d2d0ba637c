/*
 * Shows two sheets that slide up from the lower edge over a dimmed page: one to sign in, one to
 * pick the right answer to a picture question. The base class owns the dimming, the sheet and the
 * slide; a derived constructor fills the sheet and calls `present` last. Presses leave through
 * `report` as a number for the owner's callback. They are held back while the sheet rises, and
 * `cameToRest` then tells the derived class that it has arrived. `hide` cuts off the callback
 * first and removes the overlay once the sheet has slid out.
 */
#include "Partners/HeRead/HeReadMenus.h"

#include "Foundation/Text/STTransformer.h"
#include "Partners/HeRead/HeReadNetworkService.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/PressSettle.h"
#include "Shell/Theme/ThemedControls.h"

#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QToolButton>

namespace ql {

namespace {

constexpr int slideMs = 500;
constexpr int titleHeight = 40;
constexpr QColor dimming(0, 0, 0, 77);
constexpr QColor titleColor(0x66, 0x66, 0x66);
constexpr QColor separatorColor(0xEE, 0xEE, 0xEE);
constexpr QColor hintColor(0x99, 0x99, 0x99);
constexpr QColor pictureBorder(0xC1, 0xC1, 0xC1);
constexpr int loginSheetHeight = 350;
constexpr int checkSheetHeight = 280;
constexpr int logoSize = 148;
/// The four answers stand in two columns of two.
constexpr int answerGroupWidth = 189;
constexpr int answerColumnStep = 124;
constexpr int answerRowStep = 50;
constexpr QSize answerSize(40, 30);
constexpr int answersTop = 165;
constexpr int letterWidth = 25;

void setBackground(QWidget *widget, const QColor &color)
{
    // A plain child widget does not paint its palette's window colour unless auto-fill is on.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

} // namespace

HeReadMenu::HeReadMenu(int sheetHeight, const QString &title)
    : Overlay(Level::Popup)
    , m_sheetHeight(sheetHeight)
{
    m_dimming = new QWidget(this);
    setBackground(m_dimming, dimming);
    new TapGesture(m_dimming, [this](QPointF) { report(outsideTap); });
    // Made after the dimming, the sheet lies above it, so a tap on the sheet is not taken for one
    // outside.
    m_sheet = new QWidget(this);
    setBackground(m_sheet, Qt::white);
    m_title = new Label(localized(title), 17, titleColor, m_sheet);
    m_title->setAlignment(Qt::AlignCenter);
    auto *separator = new QWidget(m_sheet);
    setBackground(separator, separatorColor);
    separator->setGeometry(0, titleHeight, width(), 1);
    // No field holds the separator; `resizeEvent` finds it by this name.
    separator->setObjectName("separator");
    m_sheet->setGeometry(sheetFrame(false));
}

void HeReadMenu::present()
{
    // The overlay shows from its making, so what was made in it since is still hidden.
    for (QWidget *child : findChildren<QWidget *>())
        child->show();
    // The handler does not read its event, so null will do. It lays everything out before `show`
    // marks the sheet as shown and starts the slide.
    resizeEvent(nullptr);
    show();
}

// The tag says what was pressed: `outsideTap` for the dimming, 1 for the sign-in button, 0 to 3
// for an answer. With no callback set, nothing happens.
void HeReadMenu::report(int tag) const
{
    // A copy: the owner's callback may hide the menu, which lets go of it.
    if (const std::function<void(int)> block = m_menuBlock)
        block(tag);
}

// In an overlay 800 high, a sheet of 350 stands at 450 when shown and at 800, just out of sight,
// when not.
QRect HeReadMenu::sheetFrame(bool isShown) const
{
    return {0, isShown ? height() - m_sheetHeight : height(), width(), m_sheetHeight};
}

void HeReadMenu::resizeEvent(QResizeEvent *)
{
    m_dimming->setGeometry(rect());
    m_title->setGeometry(0, 0, width(), titleHeight);
    if (auto *separator = m_sheet->findChild<QWidget *>("separator"))
        separator->setGeometry(0, titleHeight, width(), 1);
    m_sheet->setGeometry(sheetFrame(m_isShown));
}

// Being shown is not enough: while the slide still exists, the sheet counts as moving.
bool HeReadMenu::isAtRest() const
{
    return m_isShown && !m_slide;
}

void HeReadMenu::show()
{
    m_isShown = true;
    // Both sheets lead to money: the sign-in to the phone bill, the check to an order.
    holdPresses(true);
    m_slide = new QPropertyAnimation(m_sheet, "geometry", this);
    m_slide->setDuration(slideMs);
    m_slide->setEndValue(sheetFrame(true));
    connect(m_slide, &QAbstractAnimation::finished, this, [this] {
        holdPresses(false);
        cameToRest();
    });
    m_slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void HeReadMenu::hide()
{
    // From here on a resize places the sheet below the edge. Clearing the callback and letting
    // input through come before the slide, so the leaving sheet reports nothing and does not block
    // the page.
    m_isShown = false;
    m_menuBlock = {};
    letInputThrough();
    // No start value is set, so the sheet leaves from wherever it stands, even halfway up.
    auto *slide = new QPropertyAnimation(m_sheet, "geometry", this);
    slide->setDuration(slideMs);
    slide->setEndValue(sheetFrame(false));
    connect(slide, &QAbstractAnimation::finished, this, &Overlay::remove);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

HeReadLoginMenu::HeReadLoginMenu()
    : HeReadMenu(loginSheetHeight, "授权登录")
{
    const int width = this->width();
    // A plain label: ours draws text alone.
    auto *logo = new QLabel(sheet());
    logo->setObjectName("logo");
    logo->setPixmap(Images::named("hereader_log", QSize(logoSize, logoSize)));
    // The logo covers 61 to 208, as `bottom()` is the last row inside, so the explanation begins
    // at 229.
    logo->setGeometry(width / 2 - logoSize / 2, titleHeight + 21, logoSize, logoSize);
    auto *explanation = new Label(
        localized("内容来源于中国移动和阅读，使用免费短信一键登录后，即可使用手机话费余额购买书籍"),
        13, hintColor, sheet());
    explanation->setWordWrap(true);
    explanation->setGeometry(20, logo->geometry().bottom() + 21, width - 40, 40);
    // `adjustSize` fits the height to the wrapped text but may change the width as well, so the
    // width is set again. The button below is placed by the resulting height.
    explanation->adjustSize();
    explanation->setFixedWidth(width - 40);
    auto *signIn = new QLStandardButtonStyle1(localized("免费短信一键登录"), sheet());
    signIn->setColors(Button::State::Normal, {.foreground = Qt::white, .background = Qt::red});
    signIn->setGeometry(20, explanation->geometry().bottom() + 16, width - 40, 45);
    signIn->onClick([this] { report(1); });
    present();
}

HeReadVerifyCodeMenu::HeReadVerifyCodeMenu()
    : HeReadMenu(checkSheetHeight, "用户验证")
{
    const int width = this->width();
    m_imageV = new QLabel(sheet());
    m_imageV->setGeometry(width / 2 - 90, 65, 180, 50);
    m_imageV->setStyleSheet(QString("border: 2px solid %1").arg(pictureBorder.name()));
    m_imageV->setScaledContents(true);
    auto *hint = new Label(localized("请点击正确答案通过验证并订购"), 13, hintColor, sheet());
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    hint->setGeometry(20, 122, width - 40, 30);
    present();
}

void HeReadVerifyCodeMenu::setupViewsWithbtnurl(const QString &questionPicture,
                                                const QStringList &answerPictures)
{
    HeReadNetworkService::loadPicture(questionPicture, m_imageV, [this](const QImage &picture) {
        m_imageV->setPixmap(QPixmap::fromImage(picture));
    });
    // A further question replaces the former answers; deleting the group takes its buttons and
    // letters along.
    delete m_answers;
    m_answers = new QWidget(sheet());
    m_answers->setGeometry((width() - answerGroupWidth) / 2, answersTop, answerGroupWidth,
                           answerRowStep + answerSize.height());
    static constexpr std::array letters{"A.", "B.", "C.", "D."};
    for (int i = 0; i < int(letters.size()) && i < answerPictures.size(); ++i) {
        // Fills the columns from top to bottom: A at (25, 0), B at (25, 50), C at (149, 0), D at
        // (149, 50). The right column ends at 149 + 40 = 189, which is `answerGroupWidth`; a
        // change to one needs the other.
        const QPoint place(letterWidth + answerColumnStep * (i / 2), answerRowStep * (i % 2));
        auto *answer = new QToolButton(m_answers);
        answer->setGeometry(QRect(place, answerSize));
        answer->setAutoRaise(true);
        answer->setIconSize(answerSize);
        answer->setStyleSheet("QToolButton { border: none; padding: 0; }");
        // The button shows nothing but a picture, so its letter is given here for screen readers.
        answer->setAccessibleName(localized("答案") + QChar(u'A' + i));
        connect(answer, &QToolButton::clicked, this, [this, i] { report(i); });
        HeReadNetworkService::loadPicture(
            answerPictures[i], answer,
            [answer](const QImage &picture) { answer->setIcon(QPixmap::fromImage(picture)); });
        auto *letter = new Label(letters[i], 17, titleColor, m_answers);
        // Set 5 below the answer's top and 20 high, the letter has its middle at 15, as the answer
        // of 30 has.
        letter->setGeometry(place.x() - letterWidth, place.y() + 12 - 7, letterWidth, 20);
    }
    // Made over the answers, so that its veil lies above them.
    m_answersSettle = new PressSettle(m_answers);
    m_answersSettle->setPriceShown(true);
    // The question may come before or after the sheet has arrived. If it comes after, `cameToRest`
    // has already run and will not do this.
    m_answersSettle->setShown(isAtRest());
    // `present` ran before the answers were made, and a child added to a visible parent stays
    // hidden until it is shown.
    m_answers->show();
}

void HeReadVerifyCodeMenu::cameToRest()
{
    // Null as long as no question has been set up; `setupViewsWithbtnurl` then looks at `isAtRest`
    // itself.
    if (m_answersSettle)
        m_answersSettle->setShown(true);
}

} // namespace ql
