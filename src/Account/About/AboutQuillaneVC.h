#pragma once

#include "Shell/QLBaseViewController.h"

#include <QPointer>

class QElapsedTimer;
class QLabel;

namespace ql {

class Button;
class Label;

/// The about screen: the icon, the version and a few words on the application, a way to rate it,
/// and the hidden ways to the developer screens: a triple tap anywhere, and a button that a
/// setting shows. A tap on the icon sets it afloat; each tap on it moves it again.
class AboutQuillaneVC : public QLBaseViewController
{
public:
    AboutQuillaneVC();
    ~AboutQuillaneVC() override;

    /// The floating icon, once the logo has been tapped.
    QWidget *animationImageView() const;

protected:
    void viewDidLoad() override;
    void setupSTText() override;

private:
    void creatViews();
    void creatEvent();
    void setupNavigationItem();
    void creatRecognizer();
    void logoTapped();
    void animationImageViewTapped();
    void handleThreeTapGesture();
    void debugButtonTapped();
    void countTap();

    QLabel *m_logo = nullptr;
    Label *m_versionLabel = nullptr;
    Label *m_aboutLabel = nullptr;
    QList<Label *> m_tipLabels;
    Button *m_commentBtn = nullptr;
    Button *m_debugButton = nullptr;
    QPointer<QLabel> m_animationImageView;
    std::unique_ptr<QElapsedTimer> m_lastTap;
    int m_tapCount = 0;
};

} // namespace ql
