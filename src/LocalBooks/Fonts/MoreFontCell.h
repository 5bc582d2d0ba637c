#pragma once

#include "Foundation/Fonts/QLFont.h"

#include <QAbstractButton>

namespace ql {

/// One font of the grid: its preview, and a mark for in use, downloaded or yet to download.
class MoreFontCell : public QAbstractButton
{
public:
    explicit MoreFontCell(QLFontPtr font);

    QString stateImageName() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool isFontUsing() const;

    QLFontPtr m_font;
};

} // namespace ql
