#pragma once

#include <QWidget>

class QHBoxLayout;

namespace ql {

class Label;

/// A row of small, quiet labels above or below the text, in line with its margins.
class ReaderBar : public QWidget
{
public:
    /// Takes the colour of the page's text, and shows it fainter.
    virtual void updateThemeColor(const QColor &color);

protected:
    explicit ReaderBar(QWidget *parent);

    static QColor fainter(const QColor &color);
    Label *addLabel(Qt::Alignment alignment, int stretch);
    QHBoxLayout *row() const { return m_row; }

private:
    QHBoxLayout *m_row;
    QList<Label *> m_labels;
};

} // namespace ql
