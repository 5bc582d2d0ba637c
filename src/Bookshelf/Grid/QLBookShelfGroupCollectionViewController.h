#pragma once

#include "Foundation/Books/Book.h"
#include "Shell/QLBaseViewController.h"

#include <QHash>

namespace ql {

class ShelfCollectionView;

/// Where books are filed into a group: every group as a folder, a new-group item, and a button
/// that takes the books out of any group. Each choice stores the books at once and closes.
class QLBookShelfGroupCollectionViewController : public QLBaseViewController
{
public:
    QLBookShelfGroupCollectionViewController();

    /// The books to move, set before the screen is shown.
    QList<BookPtr> selBooks;

    void addBooksToGroup(const QString &name);
    void sendBackToAll();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear() override;

private:
    void getDataSafely();
    void handleSubArrayInfo();
    void addCollectionView();
    void addToAllBookShelfBtn();
    void didSelectItem(int index);
    void createGroup();
    void leave();

    ShelfCollectionView *m_collection = nullptr;
    QWidget *m_backButton = nullptr;
    QStringList m_dataArray;
    QHash<QString, QList<BookPtr>> m_dataDict;
};

} // namespace ql
