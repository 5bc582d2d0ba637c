#pragma once

#include "Shell/QLBaseViewController.h"

#include <functional>

class QPlainTextEdit;

namespace ql {

class ScrollView;

/// A developer screen that tries the HeRead site by hand: one button for each page or action,
/// and the answer below them as text.
class HeReadTestVC : public QLBaseViewController
{
public:
    HeReadTestVC();

    /// The action of the buttons, by index.
    std::function<void(int index)> menuBlock;

    void bookShelfMenuClick(std::function<void(int index)> block) { menuBlock = std::move(block); }

    QPlainTextEdit *textV() const { return m_textV; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void setupViews();
    void setupButtonClick();
    void request(int index);
    /// Puts two of the site's books on the shelf, with the covers that the site names.
    void addTestBooks();
    void trySmsSignIn();
    void showAnswer(const QString &text);

    ScrollView *m_scrollView = nullptr;
    QPlainTextEdit *m_textV = nullptr;
};

} // namespace ql
