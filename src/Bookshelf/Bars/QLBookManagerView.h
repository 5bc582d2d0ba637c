#pragma once

#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"

#include <QWidget>
#include <functional>

namespace ql {

class Button;
class Label;

/// The bar along the bottom of the shelf in manage mode: detail, comment, move to a group and
/// delete, with a red badge that counts the selected books.
class QLBookManagerView : public QWidget
{
public:
    static constexpr int barHeight = 60;

    explicit QLBookManagerView(QWidget *parent = nullptr);

    std::function<void(ShelfBookAction action)> mBlock;

    /// Starts every change of the selection from a bar with nothing enabled.
    void enabledNoBtn();
    /// Detail and comment need one online book; move and delete any selection.
    void refreshSelectedCountIsLocalFile(qsizetype count, bool isLocalFile);
    void hiddenNumLabel();

    Button *button(ShelfBookAction action) const;
    QString countText() const;
    bool isCountShown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void enable(Button *button, bool enabled);

    Button *m_detail;
    Button *m_comment;
    Button *m_move;
    Button *m_delete;
    Label *m_numToDelete;
};

} // namespace ql
