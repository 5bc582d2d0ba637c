#include "Annotations/PlaceListVC.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Ui/Button.h"
#include "Platform/Ui/Images.h"
#include "Platform/Ui/Look.h"
#include "Platform/Ui/NavigationController.h"
#include "Shell/Controls/ListView.h"
#include "Shell/Controls/Panels.h"

#include <QPainter>
#include <QTextLayout>

namespace ql {

namespace {

constexpr QColor background(0xFA, 0xFA, 0xFA);
constexpr QColor noteColor(0x8A, 0x6D, 0x3B);
/// Left and right as in every list, so the text lines up with the separators.
constexpr int inset = Look::margin;
constexpr int padding = 12;
constexpr int binSize = 36;
constexpr int titleSize = 12;
/// Between the chapter's name and the date on the row's first line.
constexpr int dateGap = 8;
constexpr int textSize = 15;
constexpr int noteSize = 13;
constexpr int textLines = 3;
constexpr int noteLines = 4;
constexpr int addBarHeight = 56;

int linesHeight(const QString &text, const QFontMetrics &metrics, int width, int mostLines)
{
    if (text.isEmpty())
        return 0;
    const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 10'000), Qt::TextWordWrap, text);
    return std::min(bounds.height(), metrics.lineSpacing() * mostLines);
}

/// Wrapped into the rectangle, with an ellipsis where it does not fit.
void drawWrapped(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
                 const QColor &color)
{
    const QFontMetrics metrics(font);
    const int lines = std::max(1, rect.height() / metrics.lineSpacing());
    QTextLayout layout(text, font);
    layout.beginLayout();
    QString shown;
    for (int line = 0; line < lines; ++line) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid())
            break;
        textLine.setLineWidth(rect.width());
        QString part = text.mid(textLine.textStart(), textLine.textLength());
        if (line == lines - 1 && textLine.textStart() + textLine.textLength() < text.size())
            part = metrics.elidedText(text.mid(textLine.textStart()), Qt::ElideRight, rect.width());
        shown += part.trimmed() + (line < lines - 1 ? "\n" : "");
    }
    layout.endLayout();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, shown.trimmed());
}

QList<PlaceRow> bookMarkRows(const Book &book)
{
    QList<PlaceRow> rows;
    for (const BookMarkPtr &mark : book.bookMarks) {
        rows.append({.chapterName = mark->chapterName,
                     .text = mark->brief,
                     .date = mark->createdDate,
                     .chapterIndex = mark->chapterIndex,
                     .subIndex = mark->subIndex});
    }
    return rows;
}

/// What the list needs of each highlight, taken on the main thread, where the labels belong.
struct LabelPlace
{
    TextRange range;
    QString note;
    QDateTime date;
    qsizetype chapterIndex = 0;
};

QList<LabelPlace> labelPlaces(const Book &book)
{
    QList<LabelPlace> places;
    places.reserve(book.bookLabels.size());
    for (const BookLabelPtr &label : book.bookLabels)
        places.append({label->range, label->labelContent, label->editDate, label->chapterIndex});
    return places;
}

/// The text under each highlight is read once for each chapter that has one. A book with notes
/// all over reads most of its text for it, so this runs on a worker, from a snapshot.
QList<PlaceRow> labelRows(const Book &book, const QList<LabelPlace> &places,
                          const CancelToken &cancel)
{
    QList<PlaceRow> rows;
    rows.reserve(places.size());
    QHash<qsizetype, QString> texts;
    for (const LabelPlace &place : places) {
        if (cancel.isCancelled())
            return {};
        if (!texts.contains(place.chapterIndex))
            texts.insert(place.chapterIndex,
                         book.pureTextContentOfChapterIndex(place.chapterIndex));
        const QString &text = texts[place.chapterIndex];
        const TextRange range = place.range.clampedTo(text.size());
        const ChapterPtr chapter = book.chapters.value(place.chapterIndex);
        rows.append({.chapterName = chapter ? chapter->vn : QString(),
                     .text = text.mid(range.location, range.length).simplified(),
                     .note = place.note.trimmed(),
                     .date = place.date,
                     .chapterIndex = place.chapterIndex,
                     .subIndex = place.range.location});
    }
    return rows;
}

} // namespace

PlaceListVC::PlaceListVC(Kind kind, BookPtr book, BookLabelListDelegate &delegate)
    : m_kind(kind)
    , m_book(std::move(book))
    , m_delegate(delegate)
    , m_titleMetrics(Look::font(titleSize))
    , m_textMetrics(Look::font(textSize))
    , m_noteMetrics(Look::font(noteSize))
{}

PlaceListVC *PlaceListVC::bookMarkListVC(BookPtr book, BookLabelListDelegate &delegate)
{
    return new PlaceListVC(Kind::BookMarks, std::move(book), delegate);
}

PlaceListVC *PlaceListVC::bookLabelListVC(BookPtr book, BookLabelListDelegate &delegate)
{
    return new PlaceListVC(Kind::Labels, std::move(book), delegate);
}

void PlaceListVC::viewDidLoad()
{
    Look::setBackground(view(), background);
    m_list = new ListView(view());
    Look::setBackground(m_list->viewport(), background);
    m_list->paintRow = [this](QPainter &painter, const QRect &rect, int row) {
        paintRow(painter, rect, row);
    };
    m_list->heightForRow = [this](int row, int width) { return heightOfRow(row, width); };
    m_list->onTap = [this](int row, QPoint position) { tapRow(row, position); };

    if (m_kind == Kind::BookMarks) {
        m_addButton = new Button(localized("添加书签"), view());
        m_addButton->setImage("reader_nav_mark", 18);
        m_addButton->onClick([this] {
            m_delegate.addCurrentBookMark();
            reloadRows();
        });
    }
    QLBaseViewController::viewDidLoad();
}

void PlaceListVC::viewWillAppear()
{
    reloadRows();
}

void PlaceListVC::viewWillDisappear()
{
    if (std::exchange(m_hasRemovedLabels, false))
        m_delegate.bookLabelVCWillDisappear();
}

void PlaceListVC::viewDidLayoutSubviews()
{
    const int bottom = m_addButton ? addBarHeight : 0;
    const QRect area = view()->rect().adjusted(0, 0, 0, -bottom);
    m_list->setGeometry(area);
    if (m_empty)
        m_empty->setGeometry(area);
    if (m_addButton)
        m_addButton->setGeometry(0, area.bottom() + 1, view()->width(), bottom);
}

void PlaceListVC::reloadRows()
{
    m_labelRead.cancel();
    if (m_kind == Kind::BookMarks) {
        showRows(bookMarkRows(*m_book));
        return;
    }
    // Until the texts come, the list shows neither old rows nor that there are none.
    m_rows.clear();
    m_list->reloadData(0);
    if (m_empty)
        m_empty->hide();
    const CancelToken cancel = m_labelRead = CancelToken();
    WorkQueue::background().run(
        this,
        [book = m_book->textSnapshot(), places = labelPlaces(*m_book), cancel] {
            return labelRows(*book, places, cancel);
        },
        [this, cancel](QList<PlaceRow> rows) {
            if (!cancel.isCancelled())
                showReadRows(std::move(rows));
        });
}

void PlaceListVC::showRows(QList<PlaceRow> rows)
{
    m_rows = std::move(rows);
    m_list->reloadData(int(m_rows.size()));
    showEmptyStateIfNoRows();
}

/// Drawn for the first time, a screen of notes takes longer than a frame, so the rows that show
/// first are drawn off screen in short turns before the list takes them.
void PlaceListVC::showReadRows(QList<PlaceRow> rows)
{
    m_rows = std::move(rows);
    m_list->reloadDataOnceDrawn(int(m_rows.size()), 0, [this] { showEmptyStateIfNoRows(); });
}

/// The empty state is made only for a list that has nothing, since drawing its picture takes a
/// while.
void PlaceListVC::showEmptyStateIfNoRows()
{
    const bool isEmpty = m_rows.isEmpty();
    m_list->setVisible(!isEmpty);
    if (isEmpty && !m_empty) {
        const bool isBookMarks = m_kind == Kind::BookMarks;
        m_empty = new EmptyStateView(localized(isBookMarks ? "还没有书签" : "还没有笔记"), view());
        viewDidLayoutSubviews();
    }
    if (m_empty)
        m_empty->setVisible(isEmpty);
}

int PlaceListVC::heightOfRow(int row, int width) const
{
    const PlaceRow &place = m_rows[row];
    const int textWidth = width - 2 * inset - binSize;
    return padding + m_titleMetrics.height() + 6
           + linesHeight(place.text, m_textMetrics, textWidth, textLines)
           + (place.note.isEmpty()
                  ? 0
                  : 6 + linesHeight(place.note, m_noteMetrics, textWidth, noteLines))
           + padding;
}

int PlaceListVC::rowCount() const
{
    return m_list ? m_list->rowCount() : 0;
}

QRect PlaceListVC::deleteButtonRect(int row) const
{
    const QRect rect = m_list->rowRect(row);
    return {rect.right() - binSize - padding / 2, rect.center().y() - binSize / 2, binSize,
            binSize};
}

void PlaceListVC::paintRow(QPainter &painter, const QRect &rect, int row) const
{
    const PlaceRow &place = m_rows[row];
    const int textWidth = rect.width() - 2 * inset - binSize;
    int y = rect.top() + padding;

    const QFont titleFont = Look::font(titleSize);
    const int titleHeight = QFontMetrics(titleFont).height();
    const QString date = QLocale::system().toString(place.date, "yyyy-MM-dd HH:mm");
    // The date is always shown whole; a long chapter name gives way to it.
    const int dateWidth = QFontMetrics(titleFont).horizontalAdvance(date);
    const int nameWidth = std::max(0, textWidth - dateWidth - dateGap);
    Look::drawElidedText(painter, QRect(rect.left() + inset, y, nameWidth, titleHeight),
                         localized(place.chapterName), titleFont, Look::secondaryText);
    Look::drawElidedText(painter, QRect(rect.left() + inset, y, textWidth, titleHeight), date,
                         titleFont, Look::hintText, Qt::AlignRight);
    y += titleHeight + 6;

    const QFont textFont = Look::font(textSize);
    const int textHeight = linesHeight(place.text, QFontMetrics(textFont), textWidth, textLines);
    drawWrapped(painter, QRect(rect.left() + inset, y, textWidth, textHeight),
                localized(place.text), textFont, Look::text);
    y += textHeight;

    if (!place.note.isEmpty()) {
        const QFont noteFont = Look::font(noteSize);
        const int noteHeight =
            linesHeight(place.note, QFontMetrics(noteFont), textWidth - 10, noteLines);
        y += 6;
        painter.fillRect(QRect(rect.left() + inset, y, 2, noteHeight), noteColor);
        drawWrapped(painter, QRect(rect.left() + inset + 10, y, textWidth - 10, noteHeight),
                    place.note, noteFont, noteColor);
    }

    const QRect bin = deleteButtonRect(row).translated(0, rect.top() - m_list->rowRect(row).top());
    Images::draw(painter, QRectF(bin).adjusted(9, 9, -9, -9), "label_delete", Look::hintText);
}

void PlaceListVC::tapRow(int row, QPoint position)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QRect rect = m_list->rowRect(row);
    if (deleteButtonRect(row).contains(position + rect.topLeft()))
        removeRow(row);
    else
        jumpAndClose(row);
}

void PlaceListVC::removeRow(int row)
{
    if (m_kind == Kind::BookMarks) {
        m_book->bookMarks.removeAt(row);
    } else {
        m_book->bookLabels.removeAt(row);
        m_hasRemovedLabels = true;
    }
    m_book->save();
    // The other rows stand as they were read.
    m_rows.removeAt(row);
    showRows(std::move(m_rows));
}

void PlaceListVC::jumpAndClose(int row)
{
    NavigationController *stack = navigationController();
    if (isLeaving() || !stack)
        return;
    const PlaceRow place = m_rows[row];
    stack->remove(parentScreen() ? parentScreen() : this);
    m_delegate.jumpToSubIndexInChapterChapterIndexCompletionBlock(place.subIndex,
                                                                  place.chapterIndex, {});
}

} // namespace ql
