#include "ReplyEnvelope.h"

#include "JsonFields.h"

#include <QJsonDocument>
#include <QJsonObject>

ReplyEnvelope ReplyEnvelope::parse(const QByteArray &body)
{
    ReplyEnvelope envelope;
    const int zero = body.indexOf('\0');
    const QByteArray bytes = zero >= 0 ? body.left(zero) : body;
    envelope.text = QString::fromUtf8(bytes);
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    // The envelope's own fields are reply values like any other: a code sent
    // as "200" is 200.
    envelope.code = jsonfields::number(object.value(QLatin1String("code")));
    const QJsonValue data = object.value(QLatin1String("data"));
    if (!data.isUndefined())
        envelope.data = data;
    envelope.message = jsonfields::text(object.value(QLatin1String("message")));
    envelope.clientCode = jsonfields::text(object.value(QLatin1String("clientcode")));
    return envelope;
}
