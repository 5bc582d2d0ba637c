/*
 * Stacks a picture, a message and a button whose click runs the callback given to the constructor.
 * The constructor settles only the layout and the button's look. The picture and the message's
 * colour come from setupTheme() and the words from setupSTText(), so both have to be called before
 * the panel is complete.
 */
#include "PageEngine/Pages/ErrorPanel.h"

#include "Foundation/Reader/Theme.h"
#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"

#include <QVBoxLayout>

namespace ql {

namespace {

constexpr QColor tipColor(0x44, 0x44, 0x44);
constexpr QColor buttonColor(0xF6, 0x68, 0x1C);
constexpr QSize buttonSize(136, 40);

} // namespace

ErrorPanel::ErrorPanel(std::function<void()> refreshChapterContent, QWidget *parent)
    : QWidget(parent)
    , m_errorPageTipImageView(new QLabel)
    , m_errorPageTipLabel(new Label)
    , m_chapterContentRefreshBtn(new Button)
{
    m_chapterContentRefreshBtn->setFixedSize(buttonSize);
    // Half the height, here 20, rounds the ends into half circles.
    m_chapterContentRefreshBtn->setCornerRadius(buttonSize.height() / 2.0);
    m_chapterContentRefreshBtn->setColors(Button::State::Normal, {Qt::white, buttonColor});
    m_chapterContentRefreshBtn->onClick(std::move(refreshChapterContent));

    auto *column = new QVBoxLayout(this);
    column->setSpacing(16);
    // Spare height is split 2 to 3 with the stretch at the end, so 500 spare pixels put 200 above
    // the group and it sits a little over the middle.
    column->addStretch(2);
    column->addWidget(m_errorPageTipImageView, 0, Qt::AlignHCenter);
    column->addWidget(m_errorPageTipLabel, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(m_chapterContentRefreshBtn, 0, Qt::AlignHCenter);
    column->addStretch(3);
}

void ErrorPanel::setupTheme(const Theme &theme)
{
    m_errorPageTipImageView->setPixmap(
        Images::named(theme.isDarkTheme ? "refresh_page_night" : "refresh_page"));
    m_errorPageTipLabel->setColor(theme.isDarkTheme ? theme.fontColor : tipColor);
}

void ErrorPanel::setupSTText()
{
    m_errorPageTipLabel->setText(localized("本章内容暂时无法显示"));
    m_chapterContentRefreshBtn->setText(localized("重新加载"));
}

} // namespace ql
