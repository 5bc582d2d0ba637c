#pragma once

#include "Platform/Ui/Look.h"

#include <QLabel>

namespace ql {

/// Plain text, never markup. Without word wrap, a line that does not fit ends in an ellipsis.
class Label : public QLabel
{
public:
    explicit Label(const QString &text = {}, int fontSize = 15, const QColor &color = Look::text,
                   QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const;
    void setBold();

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ql
