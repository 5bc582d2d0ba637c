/*
 * Makes 19 damaged copies of one file: six with flipped bits for each of two regions, then seven
 * cut short. The regions are read from the file's own header, so the file must hold at least 0x60
 * bytes.
 */
#include "Support/DamagedChm.h"

#include <QRandomGenerator>
#include <QtEndian>

namespace ql::test {

QList<DamagedCopy> damagedChmCopies(const QString &name, const QByteArray &file)
{
    const auto directoryOffset = qFromLittleEndian<quint64>(file.constData() + 0x48);
    const auto directoryLength = qFromLittleEndian<quint64>(file.constData() + 0x50);
    const auto contentOffset = qFromLittleEndian<quint64>(file.constData() + 0x58);
    const std::pair<const char *, std::pair<quint64, quint64>> regions[] = {
        {"directory", {directoryOffset, directoryOffset + directoryLength}},
        {"content", {contentOffset, quint64(file.size())}}};
    QList<DamagedCopy> copies;
    // The seed is fixed and the flipped copies draw from one sequence, so an added draw changes
    // those after it.
    QRandomGenerator random(20261229);
    for (const auto &[region, span] : regions) {
        for (int copy = 0; copy < 6; ++copy) {
            QByteArray bytes = file;
            for (int flip = 0; flip < 3; ++flip)
                bytes[qsizetype(random.bounded(span.first, span.second))] ^=
                    char(1 << random.bounded(8));
            copies.append({QString("%1, %2 %3").arg(name, region).arg(copy), bytes});
        }
    }
    // A file of 1000 bytes cut at 95% keeps 950.
    for (const int percent : {5, 20, 40, 60, 80, 95, 99})
        copies.append({QString("%1 cut at %2%").arg(name).arg(percent),
                       file.left(file.size() * percent / 100), true});
    return copies;
}

} // namespace ql::test
