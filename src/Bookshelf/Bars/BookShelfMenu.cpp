/*
 * Drops a menu panel from the top of its parent, dims the rest and reports the choice through the
 * bookShelfMenu callback. One number, m_progress, runs from 0 for closed to 1 for open and sets
 * both the panel's position and the darkness of the mask. A choice, a tap beside the panel and
 * Escape are only reported; closing is left to a call of hidenBookShelfMenu() or
 * showBookShelfMenu().
 */
#include "Bookshelf/Bars/BookShelfMenu.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Gestures.h"
#include "Platform/Ui/Look.h"

#include <QKeyEvent>
#include <QPainter>

namespace ql {

namespace {

constexpr int popupMs = 250;
constexpr QColor entryTitle(0x66, 0x66, 0x66);
constexpr QColor entryPressed(0xE5, 0xE5, 0xE5);
constexpr QColor border(0xEE, 0xEE, 0xEE);
constexpr double maskAlpha = 0.3;

struct EntryLook
{
    const char *title;
    const char *image;
};

// The order must match ShelfMenuEntry, since a row's index is cast to it. The panel's height, the
// buttons and the separators all follow the number of rows.
constexpr EntryLook entries[] = {
    {"管理图书", "shelfmanager"},  {"下载管理", "shelfdownload"}, {"风格设置", "shelfsetting"},
    {"用户反馈", "shelffeedback"}, {"关于我们", "shelflogo"},
};

class Panel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Look::surface);
        painter.setPen(border);
        // QPainter draws the right and bottom lines of a rectangle one pixel outside its size, so
        // without the adjustment they would be clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        // Starting at 1 puts lines between the entries but none above the first: for five entries
        // they start at y = 43, 87, 131 and 175.
        for (int i = 1; i < int(std::size(entries)); ++i)
            Look::drawHairline(painter, QRectF(0, i * 44.0 - 1, width(), 1), Qt::BottomEdge,
                               border);
    }
};

} // namespace

BookShelfMenu::BookShelfMenu(QWidget *parent)
    : QWidget(parent)
    , m_menuView(new Panel(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_menuView->resize(panelWidth, entryHeight * int(std::size(entries)));
    for (int i = 0; i < int(std::size(entries)); ++i) {
        auto *button = new Button({}, m_menuView);
        button->setImage(entries[i].image, 18);
        button->setFontSize(15);
        button->setColors(Button::State::Normal, {entryTitle});
        button->setColors(Button::State::Pressed, {entryTitle, entryPressed});
        // Child widgets paint over their parent, so the button leaves the last pixel of its row
        // free for the panel to show through.
        button->setGeometry(0, i * entryHeight, panelWidth, entryHeight - 1);
        button->onClick([this, i] {
            if (bookShelfMenu)
                bookShelfMenu(ShelfMenuEntry(i));
        });
        m_btns.append(button);
    }
    new TapGesture(this, [this](QPointF position) {
        // Taps on the panel itself are not reported as Outside, as its buttons handle their own
        // clicks.
        if (!m_menuView->geometry().contains(position.toPoint()) && bookShelfMenu)
            bookShelfMenu(ShelfMenuEntry::Outside);
    });
    // The buttons were made without text, so this must come after the loop that fills m_btns.
    updateSTBookShelfMenu();
    hide();
}

Button *BookShelfMenu::entry(ShelfMenuEntry entry) const
{
    // value() gives a null pointer for an index without a button, where operator[] would be out of
    // range.
    return m_btns.value(int(entry));
}

void BookShelfMenu::updateSTBookShelfMenu()
{
    for (int i = 0; i < m_btns.size(); ++i)
        m_btns[i]->setText(localized(entries[i].title));
}

void BookShelfMenu::setMenuButtonEnable(bool enabled)
{
    // Goes by position: another row at the front of the table would change which button this
    // switches.
    m_btns.first()->setEnabled(enabled);
}

void BookShelfMenu::showBookShelfMenu()
{
    if (m_isMenuOpen)
        hidePopup();
    else
        showPopup();
}

void BookShelfMenu::hidenBookShelfMenu()
{
    hidePopup();
}

void BookShelfMenu::showPopup()
{
    // Also cuts short a closing that has yet to end, which would else hide the open menu.
    m_animator.cancel();
    m_isMenuOpen = true;
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Taken anew at each opening, as the parent may have changed its size while the menu was
    // hidden.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    // Without the focus, keyPressEvent() would not get the Escape key.
    setFocus(Qt::PopupFocusReason);
    // Starts from where the panel is now: reopened at 0.4 during a closing, it moves from 0.4 to 1
    // without a jump.
    const double from = m_progress;
    m_animator.run(popupMs, [this, from](double p) { placePanel(interpolate(from, 1.0, p)); });
}

void BookShelfMenu::hidePopup()
{
    m_isMenuOpen = false;
    // Set at once and not at the end of the animation, so the widgets below get clicks while the
    // panel is still sliding away.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (isHidden())
        return;
    const double from = m_progress;
    m_animator.run(
        popupMs, [this, from](double p) { placePanel(interpolate(from, 0.0, p)); },
        [this] { hide(); });
}

void BookShelfMenu::placePanel(double progress)
{
    m_progress = progress;
    // At 0 the panel lies wholly above the top edge, at 0.5 its lower half shows, and at 1 its top
    // is at 0.
    const int hiddenTop = -m_menuView->height();
    m_menuView->move(width() - panelWidth - 8, int(interpolate(double(hiddenTop), 0.0, progress)));
    // The mask's alpha depends on the progress too, so moving the panel alone would leave the
    // dimming behind.
    update();
}

void BookShelfMenu::resizeEvent(QResizeEvent *)
{
    // The panel's x is counted from the right edge, so a new width needs a new placement even when
    // the progress is unchanged.
    placePanel(m_progress);
}

void BookShelfMenu::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_isMenuOpen && bookShelfMenu)
        bookShelfMenu(ShelfMenuEntry::Outside);
    else
        QWidget::keyPressEvent(event);
}

void BookShelfMenu::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Fully open, the alpha is 255 * 0.3 = 76.5, cut to 76; halfway it is 38.
    painter.fillRect(rect(), QColor(0, 0, 0, int(255 * maskAlpha * m_progress)));
}

} // namespace ql
