#pragma once

#include <QAbstractButton>

namespace ql {

/// A row of the reader's settings: a centred button, unless it is given a switch or a choice.
/// clicked() reports a use of any of them.
class QLReaderSettingTableCell : public QAbstractButton
{
public:
    explicit QLReaderSettingTableCell(const QString &title);

    void showSwitch(bool isOn);
    void showChoice(const QString &current);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class Kind { Button = 1, Switch = 2, Choice = 3 };

    Kind m_kind = Kind::Button;
    QString m_choice;
};

} // namespace ql
