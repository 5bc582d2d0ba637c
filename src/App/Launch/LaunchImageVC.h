#pragma once

#include "Foundation/Ads/Adv.h"
#include "Platform/Ui/Animator.h"
#include "Shell/QLBaseViewController.h"

#include <QPixmap>
#include <QTimer>

#include <functional>

namespace ql {

class Button;
class Label;

/// Covers the window for the first moments: with the ad that an earlier launch has stored and a
/// countdown, or else with our own picture. Meanwhile it fetches the ad for the next launch.
class LaunchImageVC : public QLBaseViewController
{
public:
    /// Gets the ad if the user tapped it, else null.
    using Completion = std::function<void(const AdvPtr &)>;

    /// Starts the countdown. The completion runs once.
    void showLaunchAdvertisementWithCompleteBlock(Completion completion);

    /// Ends the screen at once, as the skip button does.
    void skip();

    /// Fetches and stores the ad for the next launch. A failure keeps the stored one.
    static void getLaunchAdvertisementImage();

    /// The ad made for a window of this height, or else the first. There must be one.
    static AdvPtr advertiseItemFilter(const QList<AdvPtr> &ads);
    static void downloadLaunchImageWithAdvertiseItem(const AdvPtr &ad);

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void createView();
    void createButtonAction();
    void performFeedBackBlockIfNecessary();
    void refreshTimeLabel();
    void animationWhenLaunchfinished();
    void tapCartooImageView(QPointF position);
    void answer(const AdvPtr &ad);

    QRect pictureRect() const;
    void paintPicture(QPainter &painter) const;
    void paintLogoStrip(QPainter &painter) const;

    AdvPtr m_item;
    QImage m_adImage;
    Button *m_skipButton = nullptr;
    Label *m_timeLabel = nullptr;
    Completion m_feedBackBlock;
    QTimer m_timer;
    int m_secondsLeft = 3;

    /// The screen as it was when it began to fade.
    QPixmap m_lastLook;
    double m_fadeProgress = 0;
    Animator m_fade;
};

} // namespace ql
