#pragma once

#include <QObject>

#include <functional>

class QLabel;

namespace ql {

class ListView;

/// The header that a list is pulled down by to load again, with its three texts.
class PullToRefresh : public QObject
{
public:
    /// A pull this far, in points, starts a refresh when let go.
    static constexpr double threshold = 60;

    PullToRefresh(ListView *list, std::function<void()> refresh);

    bool isRefreshing() const { return m_isRefreshing; }
    void beginRefreshing();
    void endRefreshing();

private:
    void pulled(double distance);
    void place();

    ListView *m_list;
    QLabel *m_label;
    std::function<void()> m_refresh;
    bool m_isRefreshing = false;
};

} // namespace ql
