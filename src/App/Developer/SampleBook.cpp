#include "App/Developer/SampleBook.h"

#include "Foundation/Text/STTransformer.h"
#include "Platform/Core/Home.h"

#include <QDir>
#include <QSaveFile>

namespace ql {

namespace {

QString writtenSampleFile()
{
    const QString path = QDir(Home::caches()).filePath("sample-book.txt");
    if (QFile::exists(path))
        return path;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(sampleBookText.toUtf8()) >= 0)
        file.commit();
    return path;
}

} // namespace

BookPtr sampleBook()
{
    auto book = std::make_shared<Book>();
    book->bookName = localized("样书");
    book->isTempBook = true;
    book->isLocalFile = true;
    book->localBookType = LocalBookType::Txt;
    book->setLocalFilePath(writtenSampleFile());
    return book;
}

} // namespace ql
