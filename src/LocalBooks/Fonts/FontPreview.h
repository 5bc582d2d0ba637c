#pragma once

#include <QWidget>

namespace ql {

class QLFont;

/// The font's name, in the user's script.
QString fontTitle(const QLFont &font);

/// The font's name and a sample line, set in that font where the machine has it.
class FontPreview : public QWidget
{
public:
    explicit FontPreview(const QLFont &font, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_family;
};

} // namespace ql
