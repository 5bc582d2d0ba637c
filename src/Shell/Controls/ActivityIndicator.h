#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace ql {

/// A turning arc. It turns whenever it is visible.
class ActivityIndicator : public QWidget
{
public:
    explicit ActivityIndicator(int diameter = 24, const QColor &color = Qt::gray,
                               QWidget *parent = nullptr);

    void setColor(const QColor &color) { m_color = color; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QColor m_color;
    QVariantAnimation m_turn;
};

} // namespace ql
