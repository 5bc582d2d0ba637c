#pragma once

#include "Foundation/Record/BaseObject.h"

namespace ql {

enum class FontSource { System = 0, Service = 3 };

/// An entry of the reader's font list.
class QLFont : public BaseDomain
{
    QL_RECORD(BaseDomain)

public:
    /// Where a service font's package is saved; the folder is made on the way. Null when there can
    /// be no such file.
    QString originFontFilePath() const;

    /// The font in the unpacked package. Null when there is none.
    QString fontFilePath() const;
    bool isFontDownloaded() const;

    /// Whether this is the font that the reader setting's `fontFamily` names.
    bool isFontUsing(const QString &fontFamily) const;

    /// A missing name equals nothing.
    bool isEqual(const QLFont &other) const;

    /// The font's number at the service.
    QString fontNo;
    /// Read from the font file when it is registered.
    QString fullName;
    QString postScriptName;
    /// Null for the system font.
    QString displayName;
    FontSource fontSource = FontSource::System;
    QString fontDownloadPath;
    QString fontPreviewUrlInDayMode;
    QString fontPreviewUrlInNightMode;
};

using QLFontPtr = std::shared_ptr<QLFont>;

} // namespace ql
