/*
 * Builds a scrolling column with a button row per account key and hands the chosen key to the
 * owner's callback. The rows show the decoded user name, while the callback gets the key itself.
 * The view paints its own rounded frame but leaves its position and height to the owner, which
 * asks it for the height to open to.
 */
#include "Account/Login/AccountListView.h"

#include "Account/Manager/AccountManager.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Look.h"
#include "Shell/Controls/Panels.h"

#include <QBoxLayout>
#include <QPainter>

namespace ql {

namespace {

constexpr int fullRows = 5;
// Four whole rows, 200 / 50, so six accounts open lower than five, which take 250.
constexpr int cappedHeight = 200;
constexpr double radius = 5;

/// One account key on its row.
class QuillaneLoginCell : public Button
{
public:
    explicit QuillaneLoginCell(const QString &accountKey)
        : Button(UserManager2::userNameOfAccountKey(accountKey))
    {
        setFixedHeight(AccountListView::rowHeight);
        setFontSize(15);
        setPadding({Look::margin, 0});
        setColors(State::Normal, {Look::text});
        setColors(State::Pressed, {Look::text, Look::pressed});
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Button::paintEvent(event);
        QPainter painter(this);
        Look::drawHairline(painter, rect());
    }
};

} // namespace

AccountListView::AccountListView(QWidget *parent)
    : QWidget(parent)
    , m_scrollView(new ScrollView)
{
    fillWith(this, m_scrollView);
    m_scrollView->column()->setSpacing(0);
}

// Call it once per view: new rows go below those already there, while the count is replaced.
void AccountListView::setAccounts(const QStringList &accountKeys)
{
    m_count = int(accountKeys.size());
    for (const QString &accountKey : accountKeys) {
        auto *cell = new QuillaneLoginCell(accountKey);
        // The callback is looked up at the click, so the owner may set it after the rows are made.
        cell->onClick([this, accountKey] {
            if (onChoose)
                onChoose(accountKey);
        });
        m_scrollView->column()->addWidget(cell);
    }
    m_scrollView->column()->addStretch();
}

int AccountListView::openHeight() const
{
    return m_count > fullRows ? cappedHeight : m_count * rowHeight;
}

void AccountListView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Look::fillRounded(painter, rect(), radius, Look::surface);
    Look::strokeRounded(painter, rect(), radius, Look::separator);
}

} // namespace ql
