#include "VersionCompare.h"

#include <QStringList>
#include <QVector>

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Digits are compared as text of equal length, so components of any size
// compare correctly without overflowing an integer.
int compareNumbers(QStringView a, QStringView b)
{
    // A component without digits counts as 0.
    if (a.isEmpty())
        a = u"0";
    if (b.isEmpty())
        b = u"0";
    while (a.size() > 1 && a.front() == QLatin1Char('0'))
        a = a.mid(1);
    while (b.size() > 1 && b.front() == QLatin1Char('0'))
        b = b.mid(1);
    if (a.size() != b.size())
        return sign(int(a.size()) - int(b.size()));
    return sign(a.compare(b));
}

int compareComponents(QStringView a, QStringView b)
{
    int digitsA = 0;
    while (digitsA < a.size() && a.at(digitsA).isDigit() && a.at(digitsA).unicode() < 128)
        ++digitsA;
    int digitsB = 0;
    while (digitsB < b.size() && b.at(digitsB).isDigit() && b.at(digitsB).unicode() < 128)
        ++digitsB;
    const int byNumber = compareNumbers(a.left(digitsA), b.left(digitsB));
    if (byNumber != 0)
        return byNumber;
    return sign(a.mid(digitsA).compare(b.mid(digitsB)));
}

} // namespace

int compareVersions(const QString &a, const QString &b)
{
    const QString left = a.trimmed();
    const QString right = b.trimmed();
    const QVector<QStringRef> partsA = left.splitRef(QLatin1Char('.'));
    const QVector<QStringRef> partsB = right.splitRef(QLatin1Char('.'));
    const int count = qMax(partsA.size(), partsB.size());
    for (int i = 0; i < count; ++i) {
        const QStringView partA = i < partsA.size() ? QStringView(partsA.at(i)) : QStringView();
        const QStringView partB = i < partsB.size() ? QStringView(partsB.at(i)) : QStringView();
        const int result = compareComponents(partA, partB);
        if (result != 0)
            return result;
    }
    return 0;
}

bool isNewerVersion(const QString &server, const QString &current)
{
    return compareVersions(server, current) > 0;
}
