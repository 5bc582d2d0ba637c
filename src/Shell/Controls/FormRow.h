#pragma once

#include <QAbstractButton>

#include <functional>

namespace ql {

/// One row of a settings page: a title, and at the far end a value, an arrow or a control.
class FormRow : public QAbstractButton
{
public:
    explicit FormRow(const QString &title, QWidget *parent = nullptr);

    void setDetail(const QString &detail);
    QString detail() const { return m_detail; }

    /// A control at the far end, which the row takes over. Call onClick() first on a row that has
    /// both.
    void setAccessory(QWidget *accessory);

    /// Makes the row pressable and gives it an arrow.
    void onClick(std::function<void()> handler);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_detail;
    bool m_isPressable = false;
};

} // namespace ql
