#pragma once

#include "Shell/QLBaseViewController.h"

class QPainter;
class QRect;

namespace ql {

class ListView;

/// One row of the contact list.
struct ContactUSCell
{
    static constexpr int rowHeight = 60;

    static void paint(QPainter &painter, const QRect &rect, const QString &titleLable);
};

/// The ways to reach the support desk, one to a row.
class ContactUSVC : public QLBaseViewController
{
public:
    ContactUSVC();

    const QStringList &rows() const { return m_dataArr; }

protected:
    void viewDidLoad() override;

private:
    void creatViews();
    void creatData();
    void setupNavigationItem();

    ListView *m_tableView = nullptr;
    QStringList m_dataArr;
};

/// The statement on the rights to the books and the application.
class CopyrightAssertVC : public QLBaseViewController
{
public:
    CopyrightAssertVC();

protected:
    void viewDidLoad() override;
};

} // namespace ql
