#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace ql {

class Button;
class Label;
class Theme;

/// Stands in the place of a chapter that cannot be shown, and offers to try again.
class ErrorPanel : public QWidget
{
public:
    ErrorPanel(std::function<void()> refreshChapterContent, QWidget *parent);

    void setupTheme(const Theme &theme);
    void setupSTText();

private:
    QLabel *m_errorPageTipImageView;
    Label *m_errorPageTipLabel;
    Button *m_chapterContentRefreshBtn;
};

} // namespace ql
