#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>

/// The sheet in which a stand-in platform asks the reader to agree, marked as a local stand-in.
namespace ql::ConsentSheet {

struct Request
{
    QString platformName;
    QColor color;
    QString title;
    QString detail;
    /// Shown when not null.
    QImage picture;
    QString confirmTitle;
};

/// Slides the sheet up and calls back once with the choice; with false, later, when another sheet
/// is in the way.
void ask(const Request &request, std::function<void(bool agreed)> answer);

} // namespace ql::ConsentSheet
