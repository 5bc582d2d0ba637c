#pragma once

#include "Foundation/Online/Hotbook.h"
#include "Shell/QLBaseViewController.h"

namespace ql {

class Button;
class Label;
class TextField;
class QLThemeButtonBordered;

/// The store's search: hot words and the user's history while the field is empty, the server's
/// suggestions while one types. Every search ends on a store page pushed above it.
class SearchVC : public QLBaseViewController
{
public:
    SearchVC();

    /// Where the hot words stand in a header of that width: 20 from the left and 50 from the top,
    /// 10 apart, in rows 40 apart. The last element is the header's height.
    static QList<QRect> hotWordFrames(const QList<int> &widths, int headerWidth);

    /// The history after a search for `word`: it stands first, and nowhere else.
    static QStringList historyWith(const QStringList &history, const QString &word);

    void gotoWebViewWith(const Hotbook &hotbook);
    void gotoSearchWebViewWith(const QString &word);
    void saveSearchList(const QString &word);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewDidLayoutSubviews() override;
    void setupSTText() override;

private:
    static int sizeOfTitle(const QString &title);

    void setupNav();
    void setupView();
    void setupButtonAction();
    void setupData();
    void getHotbooksWithRequest();
    void removeHotViewButton();
    void setupHotbookView();
    void showHotWordsIfAny();
    void textFieldEditChanged();
    void doSearchString(const QString &text);
    void textFieldShouldReturn();
    void showRows(const QStringList &rows, bool areStatus);
    void openPage(const QString &address);

    QList<HotbookPtr> m_hotbooks;
    QStringList m_dataArr;
    bool m_rowsAreStatus = false;
    TextField *m_searchTF = nullptr;
    QWidget *m_tableHeadView = nullptr;
    QWidget *m_rows = nullptr;
    Button *m_cancelBtn = nullptr;
    Label *m_everyOneWatchLabel = nullptr;
    Label *m_searchHistoryLabel = nullptr;
    QLThemeButtonBordered *m_clearBtn = nullptr;
};

} // namespace ql
