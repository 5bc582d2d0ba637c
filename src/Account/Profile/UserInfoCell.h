#pragma once

#include "Shell/Controls/FormRow.h"

class QLabel;

namespace ql {

class User;

/// One row of the profile screen: its title, and the current user's value for it.
class UserInfoCell : public FormRow
{
public:
    enum class Row { Account, Avatar, Nickname, Email, Password };

    UserInfoCell(Row row, const QString &title, QWidget *parent = nullptr);

    Row row() const { return m_row; }

    /// Shows the user's value. The avatar row shows the picture at the user's address, or the
    /// first built-in avatar.
    void fillItemAtIndexPath(const User *user);

private:
    void showAvatar(const QString &address);

    const Row m_row;
    QLabel *m_userImage = nullptr;
    QString m_shownAvatar;
};

} // namespace ql
