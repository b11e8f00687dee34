#include "Scrambler.h"

#include <QByteArray>

#include <array>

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

// Base64 of the standard alphabet without padding, as encode() writes it,
// decoded into bytes; false for any other text, which Qt's decoder then
// reads with its own leniency. A list page decodes hundreds of values.
bool decodePlain(const QByteArray &text, QByteArray *bytes)
{
    static const auto table = [] {
        std::array<qint8, 256> values;
        values.fill(-1);
        const char *alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            values[uchar(alphabet[i])] = qint8(i);
        return values;
    }();
    const int size = text.size();
    if (size % 4 == 1)
        return false;
    bytes->resize(size / 4 * 3 + (size % 4 ? size % 4 - 1 : 0));
    char *out = bytes->data();
    quint32 buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const qint8 value = table[uchar(c)];
        if (value < 0)
            return false;
        buffer = (buffer << 6) | quint32(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            *out++ = char((buffer >> bits) & 0xff);
        }
    }
    return true;
}

QByteArray decodeToZero(const QByteArray &text)
{
    QByteArray bytes;
    if (!decodePlain(text, &bytes))
        bytes = QByteArray::fromBase64(text);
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
    // Straight into Latin-1 in the unshuffled order: a list page unscrambles
    // hundreds of values, and every intermediate text costs an allocation.
    const int size = miWen.size();
    QByteArray text(size, Qt::Uninitialized);
    const QChar *from = miWen.constData();
    const auto copy = [&](int to, int start, int count) {
        for (int i = 0; i < count; ++i) {
            const ushort c = from[start + i].unicode();
            text[to + i] = char(c < 0x100 ? c : '?');
        }
    };
    if (const Tier *tier = tierFor(size)) {
        const int middle = size - tier->head - tier->tail;
        copy(0, 0, tier->head);
        copy(tier->head, tier->head + tier->tail, middle);
        copy(tier->head + middle, tier->head, tier->tail);
    } else {
        copy(0, 0, size);
    }
    QByteArray once = decodeToZero(text);
    xorKey(once);
    return QString::fromUtf8(decodeToZero(once));
}
