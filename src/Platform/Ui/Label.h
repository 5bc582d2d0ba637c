#pragma once

#include "Platform/Ui/Look.h"

#include <QLabel>

namespace ql {

/// Plain text, never markup. Without word wrap, a line that does not fit ends in an ellipsis; with
/// a maximum of lines, the text wraps onto that many and the last ends in an ellipsis.
class Label : public QLabel
{
public:
    explicit Label(const QString &text = {}, int fontSize = 15, const QColor &color = Look::text,
                   QWidget *parent = nullptr);

    void setColor(const QColor &color);
    QColor color() const;
    void setBold();
    /// 0 for no maximum.
    void setMaximumLines(int lines);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList shownLines(int width) const;

    int m_maximumLines = 0;
};

} // namespace ql
