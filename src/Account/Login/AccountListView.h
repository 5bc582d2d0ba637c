#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

namespace ql {

class ScrollView;

/// The drop-down of the accounts used before on this device, one row of 50 points each.
class AccountListView : public QWidget
{
public:
    static constexpr int rowHeight = 50;

    explicit AccountListView(QWidget *parent = nullptr);

    void setAccounts(const QStringList &accountKeys);

    /// 50 points for each account up to five; from six on, 200 points that scroll.
    int openHeight() const;

    std::function<void(const QString &accountKey)> onChoose;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ScrollView *m_scrollView;
    int m_count = 0;
};

} // namespace ql
