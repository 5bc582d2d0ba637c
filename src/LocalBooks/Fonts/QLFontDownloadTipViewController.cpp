/*
 * Shows a card over a dimmed page, with the font's preview and a button that serves as a progress
 * label. It does not follow the download itself: MoreFontVC passes each new text to
 * updateBtnTitle. The close button and goBack both end in handleCloseAction, which hides the
 * prompt by the font's number, so it has to be shown under that number.
 */
#include "LocalBooks/Fonts/QLFontDownloadTipViewController.h"

#include "Foundation/Text/STTransformer.h"
#include "LocalBooks/Fonts/FontPreview.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/PromptShowTool.h"
#include "Shell/Theme/ThemedControls.h"

#include <QBoxLayout>

namespace ql {

namespace {

constexpr int cardWidth = 274;
constexpr int cornerRadius = 5;
constexpr int padding = 24;
constexpr int closeSize = 40;

} // namespace

// The button is made here and not in viewDidLoad, so updateBtnTitle has one to write to as soon as
// the object exists.
QLFontDownloadTipViewController::QLFontDownloadTipViewController(QLFontPtr font)
    : m_font(std::move(font))
    , m_downloadPercentBtn(new QLThemeButtonFilled(localized("正在下载"), view()))
{
    // It only reports.
    m_downloadPercentBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QLFontDownloadTipViewController::updateBtnTitle(const QString &title)
{
    m_downloadPercentBtn->setText(localized(title));
}

bool QLFontDownloadTipViewController::goBack()
{
    handleCloseAction();
    return true;
}

void QLFontDownloadTipViewController::viewDidLoad()
{
    auto *card = new Card(nullptr, Look::surface, cornerRadius);
    card->setFixedWidth(cardWidth);
    auto *column = new QVBoxLayout(card);
    // The top margin equals the close button's size, which keeps the content below that button, as
    // the layout does not know of it.
    column->setContentsMargins(padding, closeSize, padding, padding);
    column->setSpacing(Look::margin);
    column->addWidget(new FontPreview(*m_font));
    column->addWidget(new Label(localized("该字体由字体管家提供"), 13, Look::hintText), 0,
                      Qt::AlignHCenter);
    // The layout moves the button from view(), its first parent, to the card.
    column->addWidget(m_downloadPercentBtn);

    Button *close = Button::withIcon("close", localized("关闭"), card);
    close->setColor(Look::hintText);
    // Placed by hand at x = 274 - 40 = 234, flush with the right edge, which the card's fixed
    // width makes possible.
    close->setGeometry(cardWidth - closeSize, 0, closeSize, closeSize);
    close->onClick([this] { handleCloseAction(); });

    setBackgroundColor(Look::scrim);
    (new QVBoxLayout(view()))->addWidget(card, 0, Qt::AlignCenter);
    QLBaseViewController::viewDidLoad();
}

void QLFontDownloadTipViewController::handleCloseAction()
{
    PromptShowTool::shareTool().hidePromptViewControllerWithIdentifier(m_font->fontNo);
}

} // namespace ql
