#pragma once

#include "Platform/Ui/Animator.h"
#include "Shell/QLBaseViewController.h"

#include <QPointer>

namespace ql {

class Button;
class Label;
class PreferencePicture;

/// The first screen of a new account: the reader taps the female or the male picture, or skips,
/// and the books offered follow that choice. It hands the window on to the tabs.
class SexChooseVC : public QLBaseViewController
{
public:
    SexChooseVC();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void setupSTText() override;

private:
    struct PictureState
    {
        double width = 0;
        /// From the middle of the view.
        double centerOffset = 0;
    };

    void setupViews();
    void layOutPictures();
    void showAnimationForSelectionFemale(bool isFemale);
    void sendRequestToServer(const QString &sex);
    void saveUserSex(const QString &sex);
    void jumpButtonAction();
    void showTabs();

    Label *m_titleLabel = nullptr;
    Label *m_subtitleLabel = nullptr;
    Button *m_jumpButton = nullptr;
    QPointer<PreferencePicture> m_femaleImgView;
    QPointer<PreferencePicture> m_maleImgView;
    PictureState m_female;
    PictureState m_male;
    Animator m_animator;
    bool m_isChoosing = false;
};

} // namespace ql
