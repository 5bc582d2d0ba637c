#pragma once

#include "Platform/Ui/Overlay.h"

#include <QPointer>

#include <functional>

class QLabel;
class QPropertyAnimation;

namespace ql {

class PressSettle;

/// A bottom sheet over the whole window that reports each tap by a number, 100 for the dimmed
/// area beside it, and goes only when its owner hides it.
class HeReadMenu : public Overlay
{
public:
    /// The number of a tap beside the sheet.
    static constexpr int outsideTap = 100;

    void show();
    /// Slides the sheet away, and then deletes the menu.
    void hide();
    /// The sheet has slid all the way in, and takes taps.
    bool isAtRest() const;

    /// Esc is a tap beside the sheet.
    void goBack() override { report(outsideTap); }

protected:
    HeReadMenu(int sheetHeight, const QString &title);

    /// Lays the menu over the window and slides the sheet in; the last step of a constructor.
    void present();
    void report(int tag) const;
    QWidget *sheet() const { return m_sheet; }
    /// The sheet has slid all the way in.
    virtual void cameToRest() {}
    void resizeEvent(QResizeEvent *event) override;

    std::function<void(int)> m_menuBlock;

private:
    QRect sheetFrame(bool isShown) const;

    QWidget *m_dimming = nullptr;
    QWidget *m_sheet = nullptr;
    QLabel *m_title = nullptr;
    /// While the sheet slides in.
    QPointer<QPropertyAnimation> m_slide;
    const int m_sheetHeight;
    bool m_isShown = false;
};

/// Offers the one-tap SMS sign-in to the HeRead site: 1 is the sign-in button.
class HeReadLoginMenu : public HeReadMenu
{
public:
    HeReadLoginMenu();

    void heReaderLoginMenuClick(std::function<void(int)> block) { m_menuBlock = std::move(block); }
};

/// The site's check before an order: a question picture and four answer pictures, "A." to "D.",
/// reported as 0 to 3. The pictures come with the site's cookies.
class HeReadVerifyCodeMenu : public HeReadMenu
{
public:
    HeReadVerifyCodeMenu();

    /// Uses the first four answers.
    void setupViewsWithbtnurl(const QString &questionPicture, const QStringList &answerPictures);
    void heReadVerifyCodeMenuClick(std::function<void(int)> block)
    {
        m_menuBlock = std::move(block);
    }

    QLabel *imageV() const { return m_imageV; }

private:
    void cameToRest() override;

    QLabel *m_imageV = nullptr;
    /// An answer places an order, so the answers take presses only once they have stood still.
    QWidget *m_answers = nullptr;
    PressSettle *m_answersSettle = nullptr;
};

} // namespace ql
