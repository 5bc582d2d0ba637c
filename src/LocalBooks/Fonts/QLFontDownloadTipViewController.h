#pragma once

#include "Foundation/Fonts/QLFont.h"
#include "Shell/QLBaseViewController.h"

namespace ql {

class Button;

/// The prompt that shows how far a font's download has come, under the font's number. Closing it
/// does not stop the download.
class QLFontDownloadTipViewController : public QLBaseViewController
{
public:
    explicit QLFontDownloadTipViewController(QLFontPtr font);

    void updateBtnTitle(const QString &title);
    bool goBack() override;

protected:
    void viewDidLoad() override;

private:
    void handleCloseAction();

    QLFontPtr m_font;
    Button *m_downloadPercentBtn;
};

} // namespace ql
