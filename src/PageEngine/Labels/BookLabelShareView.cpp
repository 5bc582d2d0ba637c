#include "PageEngine/Labels/BookLabelShareView.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/Clock.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Label.h"
#include "Shell/Controls/Panels.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace ql {

namespace {

constexpr int cardWidth = 320;
constexpr QColor paper(0xFB, 0xF8, 0xF1);
constexpr QColor ink(0x33, 0x2E, 0x28);
constexpr QColor faded(0x8C, 0x84, 0x78);
constexpr QColor rule(0xE3, 0xDC, 0xCF);
constexpr int edge = 24;

Label *wrapped(int size, const QColor &color, QWidget *parent)
{
    auto *label = new Label({}, size, color, parent);
    label->setWordWrap(true);
    return label;
}

QString picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QDir::homePath() : pictures;
}

void savePicture(const QImage &picture)
{
    QDir().mkpath(picturesFolder());
    const QString name = "墨屿小说-" + Clock::now().toString("yyyyMMdd-HHmmss") + ".png";
    const QString path = QDir(picturesFolder()).filePath(name);
    ViewUtils::showToast(picture.save(path) ? "图片已保存到" + QDir::toNativeSeparators(path)
                                            : "图片保存失败");
}

} // namespace

BookLabelShareView::BookLabelShareView(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(cardWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(edge, edge + 28, edge, edge);
    column->setSpacing(12);
    m_quote = wrapped(16, ink, this);
    m_quote->setFont(Look::font(16));
    m_noteTitle = new Label(localized("我的笔记"), 12, faded, this);
    m_note = wrapped(14, ink, this);
    m_source = wrapped(12, faded, this);
    m_source->setAlignment(Qt::AlignRight);
    column->addWidget(m_quote);
    column->addSpacing(4);
    column->addWidget(m_noteTitle);
    column->addWidget(m_note);
    column->addSpacing(8);
    column->addWidget(m_source);
    setNote({});
}

void BookLabelShareView::setBook(const BookPtr &book)
{
    QString source = "——《" + book->bookName + "》";
    if (!book->au.isEmpty())
        source += " " + book->au;
    m_source->setText(source);
}

void BookLabelShareView::setNote(const QString &note)
{
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
    m_noteTitle->setVisible(!note.isEmpty());
}

void BookLabelShareView::setBookContent(const QString &quote)
{
    m_quote->setText(quote.trimmed());
}

void BookLabelShareView::updateContent()
{
    layout()->activate();
    setFixedHeight(layout()->heightForWidth(cardWidth) + 32);
}

void BookLabelShareView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), paper);
    painter.setPen(rule);
    painter.setFont(Look::font(40, QFont::Bold));
    painter.drawText(QRect(edge - 4, 4, 60, 60), Qt::AlignLeft | Qt::AlignTop, "“");
    const int footer = height() - 28;
    painter.drawLine(edge, footer, width() - edge, footer);
    painter.setPen(faded);
    painter.setFont(Look::font(11));
    painter.drawText(QRect(edge, footer, width() - 2 * edge, 28), Qt::AlignVCenter | Qt::AlignLeft,
                     localized("墨屿小说 · 书摘"));
}

void BookLabelShareView::sharePicture(const QImage &picture)
{
    auto *card = new Card;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(Look::margin, Look::margin, Look::margin, Look::margin);
    auto *shown = new QLabel;
    QPixmap pixmap = QPixmap::fromImage(picture);
    pixmap.setDevicePixelRatio(picture.devicePixelRatio());
    shown->setPixmap(pixmap);
    column->addWidget(shown, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    auto *copy = new Button(localized("复制图片"));
    auto *save = new Button(localized("保存图片"));
    buttons->addWidget(copy);
    buttons->addWidget(save);
    column->addLayout(buttons);
    copy->onClick([card, picture] {
        QGuiApplication::clipboard()->setImage(picture);
        ViewUtils::showToast("图片已复制");
        ViewUtils::hidePopupWithViewWithAnimation(card, Animated::Yes);
    });
    save->onClick([card, picture] {
        savePicture(picture);
        ViewUtils::hidePopupWithViewWithAnimation(card, Animated::Yes);
    });
    card->adjustSize();
    ViewUtils::showPopupWithViewWithTimeoutIntervalAlignmentCanMaskViewRespond(
        card, 0, ViewUtilsDirectionCenter, MaskTap::Closes);
}

} // namespace ql
