#pragma once

#include "Shell/QLBaseViewController.h"

namespace ql {

class Label;
class Switch;

/// One entry of the side menu.
struct LeftSideMode
{
    QString title;
};

/// A row of the side menu. It has one reminder switch of its own, which only the first row shows,
/// so a row that is filled again for another entry carries no switch over.
class LeftSideCell : public QWidget
{
public:
    static constexpr int rowHeight = 54;

    explicit LeftSideCell(QWidget *parent = nullptr);

    void fillItemAtIndexPath(const LeftSideMode &mode, int row);

    Label *titleLable() const { return m_titleLable; }
    Switch *remindSwich() const { return m_remindSwich; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Label *m_titleLable;
    Switch *m_remindSwich;
};

/// A side menu of three entries, the first with a reminder switch. Its entries lead nowhere yet.
class LeftSideVC : public QLBaseViewController
{
public:
    LeftSideVC();

    const QList<LeftSideCell *> &cells() const { return m_cells; }

    /// Fills the rows again from the entries, reusing the rows it has.
    void reloadData();

protected:
    void viewDidLoad() override;

private:
    QWidget *m_headView = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<LeftSideMode> m_dataArr;
    QList<LeftSideCell *> m_cells;
};

} // namespace ql
