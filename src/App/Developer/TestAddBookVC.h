#pragma once

#include "Shell/QLBaseViewController.h"

namespace ql {

class Button;
class Label;

/// "开发测试": buttons that try pieces of the application one at a time, for developers.
class TestAddBookVC : public QLBaseViewController
{
public:
    TestAddBookVC();

    static constexpr int downloadLinkCount = 5;

    /// The links of the download test, on the host of the setting "developerTestDownloadHost".
    static QStringList downloadLinks();
    int nextDownloadIndex() const { return m_kkkkindex; }

    void btn4Tapped();
    /// Deselects the button and presents the reader's menu.
    void handleReaderBtn(Button *button);
    Button *readerBtn() const { return m_readerBtn; }

protected:
    void viewDidLoad() override;

private:
    void addButton(const QString &title, std::function<void()> action);
    void clearKeyChainBtnTapped();
    void btn1ButtonTapped();
    void button3Tapped();
    void btn5Tapped();
    void btn6Tapped();
    void btn7Tapped();
    void testApiRegister();
    void testApiLogin();
    void testBaidu();

    Label *m_bidLabel = nullptr;
    Label *m_userNameLabel = nullptr;
    Button *m_readerBtn = nullptr;
    class QGridLayout *m_buttons = nullptr;
    int m_kkkkindex = 0;
};

/// Starts a net-source download of the file at the address, under that file name.
void startNetSourceTestDownload(const QString &address, const QString &fileName);

} // namespace ql
