#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

namespace ql {

class Button;

/// One line of input, with a clear button while it is being edited.
class TextField : public QLineEdit
{
public:
    /// A bare field draws nothing of its own, for a frame around it.
    enum class Shape { Filled, Capsule, Underlined, Bare };

    explicit TextField(const QString &placeholder = {}, Shape shape = Shape::Filled,
                       QWidget *parent = nullptr);

    /// An icon before the text.
    void setImage(const QString &imageName);

    /// A control after the text, which the field takes over.
    void setAccessory(QWidget *accessory);

    void setTextColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void arrange();

    Shape m_shape;
    QString m_imageName;
    Button *m_clearButton;
    QWidget *m_accessory = nullptr;
};

/// Several lines of input on a rounded fill.
class TextView : public QPlainTextEdit
{
public:
    explicit TextView(const QString &placeholder = {}, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
};

} // namespace ql
