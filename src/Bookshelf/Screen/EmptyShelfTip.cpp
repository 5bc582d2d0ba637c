/*
 * Lays out a centred column of picture, text and button for a shelf without books. The constructor
 * builds it with empty texts and then calls updateTexts, which may run again when the wording has
 * to change. The button's colours and the picture's tint follow the theme, while the owner places
 * the tip and tells it through adaptToHeight how much room there is.
 */
#include "Bookshelf/Screen/EmptyShelfTip.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Label.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <QVBoxLayout>

namespace ql {

namespace {

constexpr QSize pictureSize(72, 72);
constexpr QColor tipText(0x99, 0x99, 0x99);

class Picture : public QWidget
{
public:
    explicit Picture(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(pictureSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The tint is read at paint time, so after a theme change an update() of this widget is
        // enough.
        Images::draw(painter, rect(), "bookshelf_no_book",
                     QLAppThemeManager::shareManager().colorForBlanket());
    }
};

} // namespace

EmptyShelfTip::EmptyShelfTip(QWidget *parent, std::function<void()> addBooks)
    : QWidget(parent)
    , m_picture(new Picture(this))
    , m_label(new Label({}, 14, tipText, this))
    , m_button(new Button({}, this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(16);
    // Spare height is split one to two: of 90 spare pixels, 30 go above the column and 60 below.
    column->addStretch(1);
    column->addWidget(m_picture, 0, Qt::AlignHCenter);
    column->addWidget(m_label, 0, Qt::AlignHCenter);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch(2);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_button->setFontSize(15);
    m_button->setCornerRadius(18);
    m_button->setPadding({24, 9});
    m_button->onClick(std::move(addBooks));
    followTheme(this, [this] {
        m_button->setColors(Button::State::Normal,
                            {Qt::white, QLAppThemeManager::shareManager().colorForButton()});
        m_picture->update();
    });
    updateTexts();
}

void EmptyShelfTip::updateTexts()
{
    m_label->setText(localized("世界那么大，先去书城挑本书看吧"));
    m_button->setText(localized("添加喜欢的书籍"));
}

void EmptyShelfTip::adaptToHeight(int height)
{
    // The caller has already taken off what lies above the tip: 200 keeps the picture, 199 hides
    // it.
    m_picture->setVisible(height >= 200);
}

} // namespace ql
