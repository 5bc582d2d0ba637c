#pragma once

#include "Platform/Ui/Button.h"

#include <functional>

namespace ql {

/// The dark button of the reader's menus.
class QLReaderSimpleBtn : public Button
{
public:
    explicit QLReaderSimpleBtn(const QString &title = {}, QWidget *parent = nullptr);

    /// A button that shows only an icon; `description` is for screen readers.
    static QLReaderSimpleBtn *withIcon(const QString &imageName, const QString &description);
};

class QLReaderWhiteBorderBtn : public QLReaderSimpleBtn
{
public:
    explicit QLReaderWhiteBorderBtn(const QString &title = {}, QWidget *parent = nullptr);
};

/// A row of a dark pop-up.
class QLReaderPopupBtn : public Button
{
public:
    explicit QLReaderPopupBtn(const QString &title = {}, QWidget *parent = nullptr);
};

/// One choice in a row of them, such as a font or a voice.
class QLReaderMenuCell : public QLReaderWhiteBorderBtn
{
public:
    explicit QLReaderMenuCell(QWidget *parent = nullptr);

    /// The title is given in Simplified Chinese.
    void setTitle(const QString &title);

    std::function<void()> clickBlock;
};

} // namespace ql
