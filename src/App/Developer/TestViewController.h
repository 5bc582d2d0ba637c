#pragma once

#include "Shell/QLBaseViewController.h"

namespace ql {

class Label;

/// A test of the preview by a firm press, which a held press stands for here: held on the sample
/// text it previews a book's store page, held anywhere else the reader on a sample book, and the
/// preview's "打开" opens what it previews.
class TestViewController : public QLBaseViewController
{
public:
    TestViewController();

    /// The actions that a preview offers.
    static QStringList previewActionItems();

protected:
    void viewDidLoad() override;

private:
    enum class Preview { StorePage, Reader };

    void previewingContextViewControllerForLocation(QPointF position);
    void previewingContextCommitViewController(Preview preview);

    Label *m_label = nullptr;
};

/// Shows the progress indicator that blocks touches, and never hides it: a test of what the
/// indicator does to a screen under it.
class CommonTestVC : public QLBaseViewController
{
protected:
    void viewDidLoad() override;
};

/// A view that goes through every step of a layout pass at once, as a test of the steps.
class TestView : public QWidget
{
public:
    using QWidget::QWidget;

    void customMethod();
};

} // namespace ql
