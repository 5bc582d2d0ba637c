/*
 * Builds the row of tab buttons from one table and paints them. The constructor makes a button for
 * each entry, and a press calls the function that the owner passed in. Selection comes back the
 * other way: the owner calls setSelectedTab, and each button reads its state when it paints.
 */
#include "App/TabBar/TabStrip.h"

#include "Foundation/Config/ConfigDefine.h"
#include "Foundation/Config/EmbeddedMode.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Images.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QHBoxLayout>
#include <QPainter>

namespace ql {

namespace {

struct TabLook
{
    Tab tab;
    const char *title;
    /// The selected tab shows the image of this name with "2" after it.
    const char *imageName;
};

// The row follows this order. Each tab stands here once, so setSelectedTab leaves a single button
// selected.
constexpr TabLook tabLooks[] = {
    {Tab::Bookshelf, "书架", "icon_tb_shujia"},
    {Tab::Store, "书城", "icon_tb_shouye"},
    {Tab::UserCentre, "用户", "icon_tb_yonghu"},
};

// Measured from the button's top: the image covers 5 to 28 and the title 29 to 45, within the
// strip's height of 49.
constexpr int imageTop = 5;
constexpr int imageSize = 23;
constexpr int titleTop = 29;
constexpr int titleHeight = 16;
constexpr int titleFontSize = 10;

} // namespace

/// An image above a title, both in the theme's colour.
class TabButton : public Button
{
public:
    explicit TabButton(const TabLook &look)
        : m_look(look)
    {
        // With the size hints ignored, a long title cannot widen its button, and the row's equal
        // stretch gives each a third.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        followLanguage(this, [this] { setText(localized(m_look.title)); });
        followTheme(this, [this] { setColor(QLAppThemeManager::shareManager().colorForButton()); });
    }

    Tab tab() const { return m_look.tab; }

private:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor color = colors(State::Normal).foreground;
        // A button 123 wide puts the image at (123 - 23) / 2 = 50.
        Images::draw(painter, QRectF((width() - imageSize) / 2.0, imageTop, imageSize, imageSize),
                     m_look.imageName + QString(isSelected() ? "2" : ""), color);
        Look::drawElidedText(painter, QRectF(0, titleTop, width(), titleHeight), text(),
                             Look::font(titleFontSize, isSelected() ? QFont::Bold : QFont::Normal),
                             color, Qt::AlignHCenter);
    }

    const TabLook m_look;
};

TabStrip::TabStrip(QWidget *parent, const std::function<void(Tab)> &tabButtonPressed)
    : QWidget(parent)
{
    const QColor hostColor = QuillaneSDKMemoryStorage::sharedInstance().tabBgColor;
    // Both must hold: an SDK host that set no valid colour gets the normal surface.
    const bool takesHostColor = ConfigDefine::isRunningInSDKEnvironment() && hostColor.isValid();
    Look::setBackground(this, takesHostColor ? hostColor : Look::surface);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(0);
    for (const TabLook &look : tabLooks) {
        auto *button = new TabButton(look);
        // The function is captured by copy, because the constructor's reference may be gone when a
        // press comes.
        connect(button, &Button::pressed, this,
                [tabButtonPressed, tab = look.tab] { tabButtonPressed(tab); });
        row->addWidget(button, 1);
        m_buttons.append(button);
    }
}

void TabStrip::setSelectedTab(Tab tab)
{
    for (TabButton *button : std::as_const(m_buttons))
        button->setSelected(button->tab() == tab);
}

void TabStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Look::drawHairline(painter, rect(), Qt::TopEdge);
}

} // namespace ql
