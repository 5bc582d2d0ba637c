#pragma once

#include "Foundation/Ads/Adv.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace ql {

/// The daily pop-up ad: its picture along the bottom of the window with a close button. A tap on
/// the picture opens the ad and keeps the pop-up away for the rest of the day.
class PopupAdView : public QWidget
{
public:
    static PopupAdView *popupAdView();

    /// Opens an in-application target.
    std::function<void(const QString &address)> tapItemBlock;

    /// Shows the last ad that has a picture, once the picture is in.
    void fillData(const QList<AdvPtr> &ads);
    void handleClose();
    void handleDetail();

    QSize sizeHint() const override;

private:
    PopupAdView();

    AdvPtr m_adv;
    QLabel *m_adImgView;
    QSize m_imageSize;
};

} // namespace ql
