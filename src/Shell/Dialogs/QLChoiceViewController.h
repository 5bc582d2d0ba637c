#pragma once

#include "Shell/QLBaseViewController.h"

#include <functional>

namespace ql {

class ListView;

inline constexpr auto kQLChoiceVCIdentifier = "kQLChoiceVCIdentifier";

/// A sheet on which one of several titles is picked. There is no cancel: closing it reports the row
/// that is selected.
class QLChoiceViewController : public QLBaseViewController
{
public:
    using Completion = std::function<void(int index)>;

    /// The titles are given in Simplified Chinese. An index outside them selects the first.
    static QLChoiceViewController *choiceViewControllerWithTitlesDefaultSelectIndexCompletionBlock(
        const QStringList &titles, int defaultSelectIndex, Completion completion);

    /// Hands the sheet to PromptShowTool under its identifier.
    bool showAsPrompt();

    bool goBack() override;

protected:
    void viewDidLoad() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLChoiceViewController() = default;

    QWidget *makeSheet();
    void paintRow(QPainter &painter, const QRect &rect, int row) const;
    void select(int row);
    void handleCloseAction();

    QStringList m_titles;
    int m_selectedIndex = 0;
    Completion m_completion;
    ListView *m_pickerView = nullptr;
};

} // namespace ql
