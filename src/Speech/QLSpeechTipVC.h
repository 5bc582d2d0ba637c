#pragma once

#include <QPointer>
#include <QWidget>

namespace ql {

class Screen;

/// The first-time hint over the reader's menu that rings the read-aloud button, which stays
/// bright in the shade, and explains it in a bubble below. One tap anywhere closes it.
class QLSpeechTipVC : public QWidget
{
public:
    /// The button is one of the container's descendants; the tip follows it and goes with it.
    static QLSpeechTipVC *showSpeechTipInContainerPointingAt(Screen &container, QWidget &button);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLSpeechTipVC(QWidget *parent, QWidget &button);

    QPointer<QWidget> m_button;
};

} // namespace ql
