#include "Foundation/Text/SecretMasking.h"

#include <QRegularExpression>

namespace ql {

QString maskSecrets(QString text, const QStringList &furtherKeys)
{
    QStringList keys{"tk", "pw", "opw", "npw", "imei", "secret", "access_token", "refresh_token"};
    for (const QString &key : furtherKeys)
        keys.append(QRegularExpression::escape(key));

    // In each form %1 stands for the keys, and what follows \K is the value.
    static const QStringList forms{
        R"re((?<![A-Za-z0-9_])(?:%1)=\K[^&\s;"]+)re",
        R"re((?i:%3F|%26)(?:%1)(?i:%3D)\K(?:(?!%26)[^&\s;"])++)re",
        R"re("(?:%1)"\s*:\s*"\K(?:[^"\\]|\\.)++)re",
        R"re("(?:%1)"\s*:\s*\K-?[0-9][0-9.eE+]*)re",
    };
    for (QString form : forms)
        text.replace(QRegularExpression(form.replace("%1", keys.join('|'))), kMaskedSecret);
    return text;
}

} // namespace ql
