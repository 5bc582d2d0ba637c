#include "App/Wiring/Layers.h"

#include "Bookshelf/Model/OnlineShelf.h"
#include "LocalBooks/Registration.h"
#include "OnlineBooks/BookCheck.h"
#include "OnlineBooks/Downloads/BookDownloadManager.h"
#include "OnlineBooks/Downloads/FileDownloadManager.h"
#include "OnlineBooks/OnlineBook.h"
#include "OnlineBooks/Registration.h"
#include "OnlineBooks/Shelf/BookUpdateManager.h"

#include <utility>

namespace ql::Wiring {

namespace {

void connectShelfToOnlineBooks()
{
    OnlineShelf &shelf = OnlineShelf::shared();
    shelf.isAllAvaliableChaperDownloaded = isAllAvaliableChaperDownloaded;
    shelf.isNeedShowOffLineSymbol = isNeedShowOffLineSymbol;
    shelf.downloadInfoWithId = [](const QString &id) {
        return FileDownloadManager::instance().downloadInfoWithId(id);
    };
    shelf.downloadWholeReadBook = [](const BookPtr &book) {
        BookDownloadManager::instance().downloadWholeReadBook(book);
    };
    shelf.buyWholeReadBook = buyWholeReadBook;
    shelf.addBookToOnlineShelf = BookUpdateManager::addBookToOnlineShelf;
    shelf.deleteOnlineBooksToDelete = BookUpdateManager::deleteOnlineBooksToDelete;
    shelf.startUnfinishedDownloads = [] {
        FileDownloadManager::instance().startUnfinishedDownloads();
    };
}

} // namespace

void registerLayers()
{
    static bool isRegistered = false;
    if (std::exchange(isRegistered, true))
        return;

    registerLocalBooks();
    registerOnlineBooks();
    connectShelfToOnlineBooks();
}

} // namespace ql::Wiring
