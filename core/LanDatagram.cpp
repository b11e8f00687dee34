#include "LanDatagram.h"

#include <QtEndian>

namespace {

const quint32 invalidTypeId = 0;     // QMetaType::UnknownType
const quint32 textTypeId = 10;       // QMetaType::QString
const quint32 nullTextLength = 0xFFFFFFFFu;

void appendUInt32(QByteArray &bytes, quint32 value)
{
    char buffer[4];
    qToBigEndian(value, buffer);
    bytes.append(buffer, 4);
}

void appendText(QByteArray &bytes, const QString &text)
{
    if (text.isNull()) {
        appendUInt32(bytes, nullTextLength);
        return;
    }
    appendUInt32(bytes, quint32(text.size()) * 2);
    for (const QChar c : text) {
        char buffer[2];
        qToBigEndian(c.unicode(), buffer);
        bytes.append(buffer, 2);
    }
}

class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_pos == m_bytes.size(); }

    bool readUInt8(quint8 *value)
    {
        if (m_bytes.size() - m_pos < 1)
            return false;
        *value = quint8(m_bytes.at(m_pos++));
        return true;
    }

    bool readUInt32(quint32 *value)
    {
        if (m_bytes.size() - m_pos < 4)
            return false;
        *value = qFromBigEndian<quint32>(m_bytes.constData() + m_pos);
        m_pos += 4;
        return true;
    }

    // A null text is allowed only where allowNull says so.
    bool readText(QString *text, int maxBytes, bool allowNull)
    {
        quint32 length = 0;
        if (!readUInt32(&length))
            return false;
        if (length == nullTextLength) {
            if (!allowNull)
                return false;
            *text = QString();
            return true;
        }
        if (length % 2 != 0 || length > quint32(maxBytes) || quint32(m_bytes.size() - m_pos) < length)
            return false;
        const int units = int(length / 2);
        QString result(units, Qt::Uninitialized);
        QChar *data = result.data();
        for (int i = 0; i < units; ++i)
            data[i] = QChar(qFromBigEndian<quint16>(m_bytes.constData() + m_pos + 2 * i));
        m_pos += int(length);
        *text = result;
        return true;
    }

private:
    const QByteArray &m_bytes;
    int m_pos = 0;
};

}

QByteArray LanDatagram::encode() const
{
    if (userKey.isEmpty() || userKey.size() > maxUserKeyChars)
        return QByteArray();

    QByteArray bytes;
    if (!payload.isValid()) {
        appendUInt32(bytes, invalidTypeId);
        bytes.append(char(1));
    } else if (payload.userType() == QMetaType::QString) {
        const QString text = payload.toString();
        if (text.size() * 2 > maxPayloadTextBytes)
            return QByteArray();
        appendUInt32(bytes, textTypeId);
        bytes.append(char(0));
        appendText(bytes, text);
    } else {
        return QByteArray();
    }
    appendText(bytes, userKey);
    return bytes;
}

bool LanDatagram::decode(const QByteArray &bytes, LanDatagram *out)
{
    if (bytes.size() > maxDatagramBytes)
        return false;

    Reader reader(bytes);
    quint32 typeId = 0;
    quint8 nullFlag = 0;
    if (!reader.readUInt32(&typeId) || !reader.readUInt8(&nullFlag) || nullFlag > 1)
        return false;

    QVariant payload;
    if (typeId == invalidTypeId) {
        if (nullFlag != 1)
            return false;
    } else if (typeId == textTypeId) {
        QString text;
        if (!reader.readText(&text, maxPayloadTextBytes, true))
            return false;
        payload = text;
    } else {
        return false;
    }

    QString key;
    if (!reader.readText(&key, maxUserKeyChars * 2, false) || key.isEmpty() || !reader.atEnd())
        return false;

    out->payload = payload;
    out->userKey = key;
    return true;
}
