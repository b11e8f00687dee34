#include "FieldRefusal.h"

#include "AlertWidget.h"

FieldRefusal fieldRefusal(QWidget *field, const QString &message)
{
    if (message.isEmpty())
        return {};
    return {field, message};
}

FieldRefusal fieldRefusal(const FieldProblem &problem, const QHash<QString, QWidget *> &fields)
{
    return fieldRefusal(fields.value(problem.field), problem.message);
}

bool refuse(const FieldRefusal &refusal)
{
    if (!refusal)
        return false;
    if (refusal.field)
        warnAt(refusal.field, refusal.message);
    else
        showWarning(refusal.message);
    return true;
}
