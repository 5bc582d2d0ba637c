#pragma once

#include "Shell/QLBaseViewController.h"

#include <QVariantAnimation>

namespace ql {

/// Set once the tip has been shown.
inline constexpr QLatin1String kIsFirstEnterReader("kIsFirstEnterReader");

/// Shows a new user where to tap. One tap takes it away.
class QLReaderTipVC : public QLBaseViewController
{
public:
    /// Null if the tip was shown before. The container owns it, and gives it its size.
    static QLReaderTipVC *showReaderTipInContainer(Screen &container);

    void handleTapGestureForFirstEnterReaderTip();

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidLayoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLReaderTipVC();

    QWidget *m_handImgView = nullptr;
    QVariantAnimation m_blink;
    bool m_isFading = false;
};

} // namespace ql
