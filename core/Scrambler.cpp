#include "Scrambler.h"

#include <QByteArray>

namespace {

// Below 0x80 and not a Base64 character, so every XORed byte is a non-zero
// 7-bit character.
constexpr char kKey = 0x15;

struct Tier
{
    int threshold;
    int head;
    int tail;
};
constexpr Tier kLower{16, 5, 3};
constexpr Tier kUpper{64, 13, 7};

const Tier *tierFor(int length)
{
    if (length > kUpper.threshold)
        return &kUpper;
    if (length > kLower.threshold)
        return &kLower;
    return nullptr;
}

QByteArray encode(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals);
}

QByteArray decodeToZero(const QByteArray &text)
{
    QByteArray bytes = QByteArray::fromBase64(text);
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

void xorKey(QByteArray &bytes)
{
    for (char &c : bytes)
        c = char(c ^ kKey);
}

} // namespace

QString getMiWen(const QString &mingWen)
{
    if (mingWen.isEmpty())
        return QString();
    QByteArray once = encode(mingWen.toUtf8());
    xorKey(once);
    const QString twice = QString::fromLatin1(encode(once));
    const Tier *tier = tierFor(twice.size());
    if (!tier)
        return twice;
    const int middle = twice.size() - tier->head - tier->tail;
    return twice.left(tier->head) + twice.right(tier->tail) + twice.mid(tier->head, middle);
}

QString getMingWen(const QString &miWen)
{
    if (miWen.isEmpty())
        return QString();
    QString text = miWen;
    if (const Tier *tier = tierFor(text.size())) {
        const QString head = text.left(tier->head);
        const QString tail = text.mid(tier->head, tier->tail);
        const QString middle = text.mid(tier->head + tier->tail);
        text = head + middle + tail;
    }
    QByteArray once = decodeToZero(text.toLatin1());
    xorKey(once);
    return QString::fromUtf8(decodeToZero(once));
}
