#pragma once

#include "WebStore/NetSource/NetSourceDownloadItem.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace ql {

class ActivityIndicator;
class Button;
class Label;

/// The sheet that follows one net-source download from its start: the progress, then "下载完成"
/// and a button that puts the file on the shelf, or the failure. It is tied to its own item, so
/// another download that runs at the same time changes nothing here.
class NetSourceDownloadingView : public QWidget
{
public:
    static constexpr int viewHeight = 257;

    static NetSourceDownloadingView *netSourceDownloadingView();

    /// The name shown, unconverted.
    QString bookTitle;
    bool isCompressedFile = false;

    /// The download that this sheet follows.
    void setItem(const NetSourceDownloadItemPtr &item) { m_item = item; }
    NetSourceDownloadItemPtr item() const { return m_item; }

    void updateContent();
    void handleAddBookShelfBtnAction();

    QString progressText() const;
    bool isAddEnabled() const;
    /// Whether the indicator still says that the download goes on.
    bool isIndicatorShown() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NetSourceDownloadingView();

    void downloadDidReceiveData(const NetSourceDownloadItemPtr &item);
    void downloadDidFinish(const NetSourceDownloadItemPtr &item);
    /// Puts the icon of the end in the place of the indicator.
    void showEnd(const QString &imageName, const QColor &color);

    NetSourceDownloadItemPtr m_item;
    Label *m_bookNameLabel;
    Label *m_receiveDataLengthLabel;
    Button *m_addToBookShelfBtn;
    ActivityIndicator *m_loadingGifView;
    QLabel *m_endIcon;
};

} // namespace ql
