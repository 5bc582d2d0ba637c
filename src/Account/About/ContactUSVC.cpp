#include "Account/About/ContactUSVC.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Label.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/Scroller.h"
#include "Shell/Controls/ListView.h"

#include <QScrollArea>

namespace ql {

namespace {

/// Each row is its label and its value in one text.
constexpr const char *contactRows[] = {
    "客服QQ: 800061234",
    "客服电话: 400-820-6172",
    "QQ用户群: 365120488",
    "微信公众号: 墨屿阅读",
    "新浪微博: weibo.com/moyuyuedu",
    "腾讯微博: t.qq.com/moyuyuedu",
    "客服邮箱: service@moyu-reader.cn",
};

constexpr const char *copyrightStatement =
    "墨屿小说尊重并保护作者与出版方的权利。\n\n"
    "书城中的作品均经权利人授权发布，其著作权归作者或授权方所有。未经书面许可，任何单位或个人"
    "不得复制、转载、改编或以其他方式传播书城内容。\n\n"
    "读者导入书架的本地文件只保存在读者自己的设备上，墨屿不上传、不审阅、不传播这些文件，"
    "请只导入您有权阅读的作品。\n\n"
    "如您认为书城中的某部作品侵犯了您的权利，请通过“联系我们”中的客服邮箱告知我们，并附上权利"
    "证明与作品信息，我们核实后将尽快处理。";

} // namespace

void ContactUSCell::paint(QPainter &painter, const QRect &rect, const QString &titleLable)
{
    Look::drawElidedText(painter, rect.adjusted(Look::margin, 0, -Look::margin, 0), titleLable,
                         Look::font(16), Look::text);
}

ContactUSVC::ContactUSVC() = default;

void ContactUSVC::viewDidLoad()
{
    creatViews();
    creatData();
    setupNavigationItem();
    QLBaseViewController::viewDidLoad();
}

void ContactUSVC::creatViews()
{
    setBackgroundColor(Look::surface);
    m_tableView = new ListView(view());
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tableView);
    m_tableView->heightForRow = [](int, int) { return ContactUSCell::rowHeight; };
    m_tableView->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        ContactUSCell::paint(painter, rect, m_dataArr[row]);
    };
    // A row shows its press, and nothing more happens.
    m_tableView->onTap = [](int, QPoint) {};
}

void ContactUSVC::creatData()
{
    m_dataArr.clear();
    for (const char *row : contactRows)
        m_dataArr.append(localized(row));
    m_tableView->reloadData(int(m_dataArr.size()));
}

void ContactUSVC::setupNavigationItem()
{
    setTitle(localized("联系我们"));
}

CopyrightAssertVC::CopyrightAssertVC() = default;

void CopyrightAssertVC::viewDidLoad()
{
    setTitle(localized("版权声明"));
    setBackgroundColor(Look::surface);
    auto *area = new QScrollArea(view());
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    new Scroller(area);
    auto *statement = new Label(localized(copyrightStatement), 15, Look::text);
    statement->setWordWrap(true);
    statement->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    statement->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    area->setWidget(statement);
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(area);
    QLBaseViewController::viewDidLoad();
}

} // namespace ql
