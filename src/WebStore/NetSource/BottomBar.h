#pragma once

#include <QPainter>
#include <QWidget>

namespace ql {

/// A white bar along the bottom of a net-source screen, with a hairline along its top.
class BottomBar : public QWidget
{
public:
    explicit BottomBar(const QColor &line, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_line(line)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(QRect(0, 0, width(), 1), m_line);
    }

private:
    QColor m_line;
};

} // namespace ql
