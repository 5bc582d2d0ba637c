#pragma once

#include <QWidget>

#include <functional>

namespace ql {

class ListView;

/// The sleep timer's sheet: seven options in rows, the chosen one marked, and a close button.
class QLAudioTimerView : public QWidget
{
public:
    static constexpr int sheetHeight = 330;
    /// What clickTimer reports for the close button.
    static constexpr int closeRow = 7;

    explicit QLAudioTimerView(QWidget *parent = nullptr);

    /// Marks one row.
    void changeSelectedIndex(int row);
    int selectedIndex() const { return m_selected; }
    /// A row, or closeRow: moves the mark to a row and tells clickTimer.
    void buttonClick(int row);

    static const QStringList &rowTitles();

    std::function<void(int row)> clickTimer;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ListView *m_rows;
    int m_selected = 0;
};

} // namespace ql
