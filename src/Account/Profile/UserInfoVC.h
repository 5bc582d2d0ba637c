#pragma once

#include "Shell/QLBaseViewController.h"

#include <QPointer>

namespace ql {

class UserInfoCell;

/// The profile screen: the account's name, its avatar, nickname and e-mail address, and the way to
/// its password. The values come from the current user, which every appearance refreshes from the
/// server; an avatar chosen in the panel is sent at once.
class UserInfoVC : public QLBaseViewController
{
public:
    UserInfoVC();

    static constexpr int btnNum = 8;

    /// The address by which the server knows built-in avatar `number`, from 1: always on the
    /// store's production host.
    static QString avatarAddress(int number);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void setupNavigationItem();
    void createData();
    void createEvent();
    void createView();
    void reloadTable();
    void doHttpRequest();
    void refreshHeadViewHttpRequest(const QString &address);
    void tableViewDidSelectRowAtIndexPath(int row);
    /// Shows the avatar panel over a mask, or hides it.
    void userHeadViewAnimicion(bool shown);
    void userHeadViewBtnAction(int tag);
    QWidget *makeUserHeadView();

    QStringList m_titleArr;
    QList<UserInfoCell *> m_cells;
    QPointer<QWidget> m_userHeadView;
    int m_heardImageIndex = 1;
};

} // namespace ql
