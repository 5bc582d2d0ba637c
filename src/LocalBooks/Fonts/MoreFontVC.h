#pragma once

#include "Foundation/Fonts/QLFont.h"
#include "Shell/QLBaseViewController.h"

#include <functional>

class QGridLayout;

namespace ql {

/// Lists the reader's fonts, downloads them and lets the user choose one. While the list holds only
/// the system font, each visit asks the font service for more.
class MoreFontVC : public QLBaseViewController
{
public:
    /// The choice is already saved in the reader settings.
    std::function<void(const QLFontPtr &)> moreFontVCDidSelectFont;

protected:
    void viewDidLoad() override;

private:
    void fetchServiceFonts();
    void reloadFontCollectionView();
    void didTapFont(const QLFontPtr &font);
    void choose(const QLFontPtr &font);
    void downloadFailed(const QString &identifier);

    QList<QLFontPtr> m_allFonts;
    QGridLayout *m_grid = nullptr;
};

} // namespace ql
