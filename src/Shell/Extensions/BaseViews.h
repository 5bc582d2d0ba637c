#pragma once

#include "Platform/Ui/Screen.h"

// Bases for views and screens that want their building split into fixed steps.

namespace ql {

class COBaseV : public QWidget
{
public:
    /// Makes the view and runs its steps, which a constructor cannot do for a subclass.
    template<typename View>
    static View *create(QWidget *parent = nullptr)
    {
        auto *view = new View;
        COBaseV &base = *view;
        base.setParent(parent);
        base.createViews();
        base.createData();
        return view;
    }

    /// Whether the view has dealt with a click on one of its controls.
    virtual bool onClick(QWidget *) { return false; }

protected:
    virtual void createViews() {}
    virtual void createData() {}
};

/// A view that a list reuses for one row after another.
class COBaseCell : public COBaseV
{
public:
    /// A hidden cell of the class from the table, or else a new one.
    template<typename Cell>
    static Cell *initCellWithTable(QWidget *table)
    {
        for (QObject *child : table->children()) {
            if (auto *cell = dynamic_cast<Cell *>(child); cell && cell->isHidden())
                return cell;
        }
        return create<Cell>(table);
    }

    virtual void fillDataWithIndexPath(int /*row*/) {}
    virtual int getCellHeightWithIndexPath(int /*row*/) const { return 10; }
};

class COBaseVC : public Screen
{
protected:
    virtual void createViews() {}
    virtual void createData() {}
    virtual void createEven() {}
    virtual void fillViewsOnResume() {}
    virtual void fillDataOnResume() {}

    void viewDidLoad() override
    {
        createViews();
        createData();
        createEven();
    }

    void viewWillAppear() override
    {
        fillViewsOnResume();
        fillDataOnResume();
    }
};

} // namespace ql
