#pragma once

#include "PageEngine/Controllers/QLBaseReaderController.h"

#include <QWidget>

namespace ql {

class Screen;

/// The first-time hint over the reader's menu that points to the read-aloud button. One tap
/// anywhere closes it.
class QLSpeechTipVC : public QWidget
{
public:
    /// The buttons tell where the read-aloud button stands in the menu's bar.
    static QLSpeechTipVC *showSpeechTipInContainerWithNavType(Screen &container,
                                                              ReaderNavType buttons);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLSpeechTipVC(QWidget *parent, ReaderNavType buttons);

    ReaderNavType m_buttons;
};

} // namespace ql
