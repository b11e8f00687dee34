#include "ReplyEnvelope.h"

#include <QJsonDocument>
#include <QJsonObject>

ReplyEnvelope ReplyEnvelope::parse(const QByteArray &body)
{
    ReplyEnvelope envelope;
    const int zero = body.indexOf('\0');
    const QByteArray bytes = zero >= 0 ? body.left(zero) : body;
    envelope.text = QString::fromUtf8(bytes);
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    // The envelope is read strictly, for every call: a code is a JSON number
    // holding a whole number, a message a JSON string. Spelled values ("200")
    // are read leniently only inside data, by the readers of the records.
    const QJsonValue code = object.value(QLatin1String("code"));
    envelope.code = code.isDouble() ? code.toInt(0) : 0;
    const QJsonValue data = object.value(QLatin1String("data"));
    if (!data.isUndefined())
        envelope.data = data;
    const QJsonValue message = object.value(QLatin1String("message"));
    envelope.message = message.isString() ? message.toString() : QString();
    const QJsonValue clientCode = object.value(QLatin1String("clientcode"));
    envelope.clientCode = clientCode.isString() ? clientCode.toString() : QString();
    return envelope;
}
