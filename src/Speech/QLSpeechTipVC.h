#pragma once

#include <QPointer>
#include <QWidget>

namespace ql {

class Screen;

/// The first-time hint over the reader's menu that rings the read-aloud button, which stays
/// bright in the shade, and explains it in a bubble below. The first press anywhere in the
/// container closes it and goes on to what lies under it, so that a tap on a menu button is not
/// lost on the tip.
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
    bool isPressInContainer(QObject *watched, const QEvent &event) const;

    QPointer<QWidget> m_button;
};

} // namespace ql
