#include "PageEngine/SampleReader.h"

#include "Foundation/Files/LocalBookTypes.h"
#include "PageEngine/Pagination/ChapterContentManager.h"
#include "Platform/Ui/Gestures.h"
#include "Support/Ui.h"

#include <QKeyEvent>

namespace ql::test {

namespace {

BookPtr bookOfChapters(qsizetype count)
{
    // The traits that the plain-text format gives its books at start, before any worker reads them.
    static const bool hasTraits = [] {
        LocalBookTypes::add(LocalBookType::Txt, {"txt"},
                            BookTrait::Text | BookTrait::SplitFromOneText);
        return true;
    }();
    Q_UNUSED(hasTraits);
    auto book = std::make_shared<Book>();
    book->bookName = "渡口旧事";
    book->isLocalFile = true;
    for (qsizetype index = 0; index < count; ++index) {
        auto chapter = std::make_shared<Chapter>();
        chapter->vn = QString("第%1章 雨夜里来的摆渡人").arg(index + 1);
        book->chapters.items().append(std::move(chapter));
    }
    return book;
}

} // namespace

QString sampleProse(int paragraphs)
{
    const QStringList sentences{
        "雨从傍晚下起，渡口的灯一盏一盏亮了，河面上浮着一层薄薄的雾。",
        "老船工问：“这么晚了，还要过河？”",
        "她点点头，从包里取出一本《水路札记》（2019年第3版），封面已经磨白了。",
        "对岸传来几声犬吠，随后又静了下去……",
        "“坐稳了！”他把竹篙往石阶上一点——船便悄悄离了岸。",
        "扉页上用铅笔写着 the river keeps every name，字迹很淡。",
        "山影、塔影、人影，都在水里慢慢地晃；谁也没有再说话。",
    };
    QStringList all;
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        QString text = QString("\t第%1夜，").arg(paragraph + 1);
        for (int sentence = 0; sentence < 2 + paragraph % 4; ++sentence)
            text += sentences[(paragraph * 3 + sentence) % sentences.size()];
        all.append(text);
    }
    return all.join('\n');
}

SampleController::SampleController(const QList<StyledText> &texts)
    : PagingReaderController(bookOfChapters(texts.size()))
    , chapterTexts(texts)
{}

std::shared_ptr<ChapterContentManager> SampleController::makePaginator(qsizetype chapterIndex)
{
    auto paginator = std::make_shared<ChapterContentManager>();
    paginator->setContentSource([text = chapterTexts[chapterIndex]] { return text; });
    return paginator;
}

void SampleController::beginJump()
{
    if (!holdsJumps)
        generatePages();
}

SampleReader::SampleReader(TurnPageAnimation mode, const QList<StyledText> &chapters)
    : controller(chapters)
    , container(PXPageViewControllerProtocol::pageViewControllerWithAnimationType(mode, view()))
{
    setNavigationBarHidden(true);
    new TapGesture(view(), [this](QPointF) { ++taps; });
}

SampleReader &SampleReader::open(TurnPageAnimation mode, const QList<StyledText> &chapters)
{
    auto *reader = new SampleReader(mode, chapters);
    showScreen(reader);
    reader->controller.setPageViewController(reader->container);
    reader->controller.rcSetupWhenEnterReaderWithPendingChapterIndex({});
    reader->place();
    return *reader;
}

QString SampleReader::place() const
{
    if (!waitUntil([this] { return !controller.isLoading() && !container->isTurning(); }))
        return "still moving";
    settle();
    return QString("%1:%2").arg(page().chapterIndex).arg(page().page);
}

void SampleReader::viewDidLayoutSubviews()
{
    container->setGeometry(view()->rect());
}

void SampleReader::keyPressEvent(QKeyEvent *event)
{
    event->setAccepted(container->turnByKey(*event));
}

} // namespace ql::test
