// quillane-shelf-scroll puts 1,000 books on the shelf of a user in a home of its own, shows the
// shelf offscreen at the size of a phone, scrolls it down and up again in steps of a frame, and
// prints as JSON the time that 99 in 100 of the frames take, at the screen's pixel ratio:
//
//   {"books", "frames", "frame_p99_ms"}

#include "BenchSupport.h"

#include "App/Wiring/Layers.h"
#include "Bookshelf/Grid/BookShelfCollectionVC.h"
#include "Bookshelf/Grid/ShelfCollectionView.h"
#include "Bookshelf/Model/BookShelfDataSource.h"
#include "Bookshelf/Screen/QLBookShelfVCDelegate.h"
#include "Foundation/Account/UserManager2.h"
#include "Foundation/CacheLayer/QLUserCacheManager.h"
#include "Platform/Process.h"
#include "Platform/Ui/AppWindow.h"
#include "Platform/Ui/NavigationController.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace ql;
using namespace ql::bench;

namespace {

constexpr int bookCount = 1000;
constexpr QSize phoneSize(375, 667);
/// About what a flick moves the shelf in a frame.
constexpr int stepPixels = 40;

void storeShelf()
{
    auto user = std::make_shared<User>();
    user->un = "shelf";
    user->unId = "shelf";
    UserManager2::cacheUser(user);
    QLUserCacheManager::setRecommendBooksTapped();
    const QDateTime start = QDateTime::currentDateTime().addYears(-1);
    for (int i = 0; i < bookCount; ++i) {
        auto book = std::make_shared<Book>();
        book->bid = 10'000 + i;
        book->bookName = QStringLiteral("第%1本书").arg(i + 1);
        book->isLocalFile = true;
        book->lastReadDate = start.addSecs(qint64(i) * 60);
        QLUserCacheManager::cacheBookWithBookIdBook(book->bookId(), book);
    }
}

/// Milliseconds of each frame of a scroll from the top to the bottom and back: the move, the cells
/// that come into view, and the drawing, which the event loop does at once offscreen.
std::vector<double> scrollFrames(ShelfCollectionView &view)
{
    QScrollBar &bar = *view.verticalScrollBar();
    std::vector<double> frames;
    QElapsedTimer clock;
    for (const int direction : {1, -1}) {
        const int end = direction > 0 ? bar.maximum() : bar.minimum();
        while (bar.value() != end) {
            clock.start();
            bar.setValue(bar.value() + direction * stepPixels);
            QCoreApplication::processEvents();
            frames.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    return frames;
}

int run()
{
    Wiring::registerLayers();
    storeShelf();
    AppWindow::shared().resize(phoneSize);
    AppWindow::shared().show();

    BookShelfDataSource source;
    QLBookShelfVCDelegate delegate;
    source.getBookArrWithBookGroupName(kAllBooksGroup);
    source.handleGroupData();
    auto owned = std::make_unique<BookShelfCollectionVC>(&source, &delegate);
    BookShelfCollectionVC *shelf = owned.get();
    AppWindow::shared().setRootScreen(std::make_unique<NavigationController>(std::move(owned)));
    shelf->reloadData();
    QCoreApplication::processEvents();

    std::vector<double> frames = scrollFrames(*shelf->collectionView());
    if (frames.empty()) {
        std::fputs("The shelf does not scroll\n", stderr);
        return 1;
    }
    constexpr double share = 0.99;
    const auto rank = frames.begin() + qsizetype(share * double(frames.size() - 1));
    std::ranges::nth_element(frames, rank);
    const QJsonObject report{
        {"books", bookCount}, {"frames", qsizetype(frames.size())}, {"frame_p99_ms", *rank}};
    std::fputs(QJsonDocument(report).toJson(QJsonDocument::Indented).constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const QTemporaryDir home;
    isolate(home);
    const Process process(argc, argv);
    return run();
}
