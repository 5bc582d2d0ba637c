/*
 * Lays out a card of fixed width with the quote, the note and the source in one column, and paints
 * the paper, a large quotation mark and a footer around them. The setters fill the labels and
 * leave the height alone, so updateContent() has to be called after them and before the card is
 * drawn.
 */
#include "PageEngine/Labels/BookLabelShareView.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Label.h"

#include <QPainter>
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

} // namespace

BookLabelShareView::BookLabelShareView(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(cardWidth);
    auto *column = new QVBoxLayout(this);
    // The extra 28 at the top make room for the quotation mark, which paintEvent() draws and the
    // layout knows nothing about.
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
    // A new card starts with the note and its heading hidden, so it needs no setNote() call when
    // there is no note.
    setNote({});
}

void BookLabelShareView::setBook(const BookPtr &book)
{
    // The book must not be null, since its fields are read without a test.
    QString source = "——《" + book->bookName + "》";
    if (!book->au.isEmpty())
        source += " " + book->au;
    m_source->setText(source);
}

void BookLabelShareView::setNote(const QString &note)
{
    m_note->setText(note);
    // A hidden label takes no height in the layout, so the card closes up when the note is empty.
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
    // The texts wrap, so the height follows from the width. The painted footer is not in the
    // layout, hence the added 32: a column of 200 gives a card of 232, with the footer line at
    // 204.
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

} // namespace ql
