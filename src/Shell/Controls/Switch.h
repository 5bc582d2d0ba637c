#pragma once

#include "Platform/Ui/Animator.h"

#include <QAbstractButton>

namespace ql {

/// On or off, in the theme's colour. clicked(bool) reports the user's changes only.
class Switch : public QAbstractButton
{
public:
    explicit Switch(bool isOn = false, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_position;
    Animator m_slide;
};

} // namespace ql
