#pragma once

#include "Shell/QLBaseViewController.h"
#include "Shell/Theme/QLAppThemeManager.h"

#include <functional>

namespace ql {

class StyleChoice;

/// Where the user chooses how the shelf shows books, covers or a list, and the colour theme of
/// the whole application. A new show type goes to the shelf; a colour is announced to every
/// themed view, also when it was the colour already chosen.
class QLStyleSettingController : public QLBaseViewController
{
public:
    QLStyleSettingController();

    std::function<void(ShelfShowType type)> changeBookShowStyle;

    void changeShowType(ShelfShowType type);
    void changeTheme(MainColor color);

    StyleChoice *showTypeChoice(ShelfShowType type) const;
    StyleChoice *colorChoice(MainColor color) const;

protected:
    void viewDidLoad() override;

private:
    void chooseShowType(ShelfShowType type);
    void selectMarks();

    QList<StyleChoice *> m_showTypes;
    QList<StyleChoice *> m_colors;
};

/// One choice of the style screen: a picture with its mark.
class StyleChoice : public QWidget
{
public:
    StyleChoice(const QString &caption, std::function<void(QPainter &, QRectF)> drawPicture,
                QWidget *parent = nullptr);

    void setMarked(bool marked);
    bool isMarked() const { return m_isMarked; }
    std::function<void()> onTap;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    std::function<void(QPainter &, QRectF)> m_drawPicture;
    bool m_isMarked = false;
    bool m_isPressed = false;
};

} // namespace ql
