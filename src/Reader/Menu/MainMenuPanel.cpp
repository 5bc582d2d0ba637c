/*
 * Builds the buttons for the reader's menu type and, for online and text books, a row that moves
 * through the book. The constructor lays out the rows without titles; reloadMenu fills in the
 * titles and the slider's place, so it has to run before the panel is of use. Whatever is pressed
 * leaves as a command through the handler, and the panel learns the outcome only at the next
 * reload. The slider counts chapters if the book uses pages, else thousandths of the book.
 */
#include "Reader/Menu/MainMenuPanel.h"

#include "Foundation/Text/STTransformer.h"
#include "PageEngine/Controls/MenuLook.h"
#include "PageEngine/Controls/ReaderButtons.h"
#include "Shell/Controls/Slider.h"
#include "Shell/Dialogs/ViewUtils.h"

#include <QBoxLayout>

namespace ql {

namespace {

constexpr int percentRowHeight = 44;
constexpr int buttonRowHeight = 62;
constexpr QSize mainButtonSize(53, 54);

/// The slider's steps through a book whose place is told in percent.
constexpr double percentSteps = 1000;

struct MainButton
{
    const char *title;
    const char *image;
    MenuButtonCommand command;
};

// The order is that of the buttons on screen, and reloadMenu finds titles by the same index, so a
// type must give the same list at each call. A web document gets an empty one.
QList<MainButton> buttonsOf(ReaderMenuType type)
{
    using namespace MenuCommand;
    const MainButton contents{"章节列表", "reader_main_chapter", Contents{}};
    const MainButton font{"字体设置", "reader_main_font", FontMenu{}};
    const MainButton theme{"亮度主题", "reader_main_theme", ThemeMenu{}};
    const MainButton more{"更多设置", "reader_main_more", MoreSettings{}};
    const MainButton previous{"上一页", "reader_main_previous", PreviousPage{}};
    const MainButton next{"下一页", "reader_main_next", NextPage{}};
    const MainButton display{"显示设置", "reader_main_theme", ThemeMenu{}};

    switch (type) {
    case ReaderMenuType::Online:
        return {contents, font, theme, {"订阅下载", "reader_main_download", Subscribe{}}, more};
    case ReaderMenuType::Text:
        return {contents, font, theme, {"全本查找", "reader_main_search", Search{}}, more};
    case ReaderMenuType::Picture:
        // The contents command serves here under the title for managing bookmarks.
        return {{"书签管理", "reader_main_chapter", Contents{}}, previous, next, display};
    case ReaderMenuType::Chm:
        return {{"首页", "reader_main_home", HomePage{}}, previous, next, display};
    case ReaderMenuType::WebDocument:
        break;
    }
    return {};
}

} // namespace

MainMenuPanel::MainMenuPanel(BookPtr book, const QLReaderMenuVCDelegate &reader, Handler handler)
    : m_book(std::move(book))
    , m_reader(reader)
    , m_handler(std::move(handler))
{
    const ReaderMenuType type = reader.readerMenuTypeOfReaderMenuVC();
    if (type == ReaderMenuType::Online || type == ReaderMenuType::Text)
        addPercentRow();
    // A web document gets neither row, so its panel height stays 0.
    if (type != ReaderMenuType::WebDocument)
        addButtonRow();
}

void MainMenuPanel::addPercentRow()
{
    const auto makeChapterButton = [this](int step) {
        auto *button = new QLReaderSimpleBtn;
        button->setFontSize(13);
        button->setFixedSize(mainButtonSize.width(), 32);
        button->onClick([this, step] { handlePercentJumpBtnAction(step); });
        return button;
    };
    m_previousChapterBtn = makeChapterButton(-1);
    m_nextChapterBtn = makeChapterButton(1);

    m_chapterSlideView = new Slider;
    // Dragging only tells the place under the knob; the jump waits for the release, so passing
    // over chapters does not load them.
    connect(m_chapterSlideView, &Slider::sliderMoved, this,
            &MainMenuPanel::handleDragInsideActionForSlider);
    connect(m_chapterSlideView, &Slider::sliderReleased, this,
            &MainMenuPanel::handleValueChangedForSlider);

    QHBoxLayout *row = addRow(percentRowHeight);
    row->addWidget(m_previousChapterBtn);
    row->addWidget(m_chapterSlideView);
    row->addWidget(m_nextChapterBtn);
}

void MainMenuPanel::addButtonRow()
{
    QHBoxLayout *row = addRow(buttonRowHeight);
    row->setSpacing(0);
    for (const MainButton &item : buttonsOf(m_reader.readerMenuTypeOfReaderMenuVC())) {
        auto *button = new QLReaderSimpleBtn;
        button->setColor(MenuLook::title);
        button->setImage(item.image, 21, Button::IconPlace::AboveTitle);
        button->setFixedSize(mainButtonSize);
        button->onClick([this, command = item.command] { m_handler(command); });
        // Stretches go between the buttons but not before the first or after the last, so the
        // outer two sit at the row's ends.
        if (!m_mainViewBtns.isEmpty())
            row->addStretch();
        row->addWidget(button);
        m_mainViewBtns.append(button);
    }
}

void MainMenuPanel::reloadMenu()
{
    const QList<MainButton> items = buttonsOf(m_reader.readerMenuTypeOfReaderMenuVC());
    // Titles are set at each reload so that they follow a switch of script. The menu type must
    // still be the one the buttons were built for.
    for (qsizetype index = 0; index < m_mainViewBtns.size(); ++index)
        m_mainViewBtns[index]->setText(localized(items[index].title));
    if (m_chapterSlideView)
        reloadPercentRow();
}

void MainMenuPanel::reloadPercentRow()
{
    m_previousChapterBtn->setText(localized("上一章"));
    m_nextChapterBtn->setText(localized("下一章"));
    m_chapterSlideView->setTint(MenuLook::accent());
    // A reload can come while the knob is held, and setting a value would then pull it away. The
    // last accepted value is kept as well.
    if (m_chapterSlideView->isSliderDown())
        return;

    // With 12 listed chapters the slider runs from 0 to 11, and with none from 0 to 0. In a book
    // told in percent, a progress of 0.256 stands at step 256.
    const ReadingProgress progress = m_reader.readingProgress();
    if (m_book->isUsingPage()) {
        // Chapters after the listed ones are reached only through links, as the contents show.
        m_chapterSlideView->setRange(0, std::max(0, int(m_book->listedChapterCount()) - 1));
        m_chapterSlideView->setValue(int(progress.chapterIndex));
    } else {
        m_chapterSlideView->setRange(0, int(percentSteps));
        m_chapterSlideView->setValue(qRound(progress.percent * percentSteps));
    }
    // Read back from the slider, so that a later comparison uses the value it really took.
    m_lastVaildValueOfChapterSlider = m_chapterSlideView->value();
}

void MainMenuPanel::handlePercentJumpBtnAction(int step)
{
    // From chapter 0 a step back gives -1, and from the last listed chapter a step on gives the
    // count; both fall outside the list and send no command.
    const qsizetype chapterIndex = m_reader.readingProgress().chapterIndex + step;
    if (chapterIndex >= 0 && chapterIndex < m_book->listedChapterCount())
        m_handler(MenuCommand::GoToChapter{chapterIndex});
}

void MainMenuPanel::handleDragInsideActionForSlider(int value) const
{
    // Chapters count from 0 inside and from 1 for the reader, so value 4 reads as chapter 5. In
    // percent, step 256 reads as 25.6%.
    NewlyViewUtils::showBigToast(m_book->isUsingPage()
                                     ? QString::asprintf("第%ld章", value + 1L)
                                     : QString::asprintf("%.1f%%", value * 100 / percentSteps));
}

void MainMenuPanel::handleValueChangedForSlider()
{
    // When no jump can be taken, the knob goes back to the last accepted place.
    if (!m_reader.rcCanMenuRespond()) {
        m_chapterSlideView->setValue(m_lastVaildValueOfChapterSlider);
        return;
    }
    NewlyViewUtils::hideBigToastImmediately();

    // One step is many pages of a long book, so a mere touch of the knob must not jump.
    const int value = m_chapterSlideView->value();
    // Stores the new value and compares the old one in a single step. Released at 256 where it was
    // 256, nothing happens; released at 300, the book goes to 0.3.
    if (std::exchange(m_lastVaildValueOfChapterSlider, value) == value)
        return;
    if (m_book->isUsingPage())
        m_handler(MenuCommand::GoToChapter{value});
    else
        m_handler(MenuCommand::GoToPercent{value / percentSteps});
}

} // namespace ql
