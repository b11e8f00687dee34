#pragma once

#include "core/FieldProblem.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

// What a form's check found wrong with one field: the field the user must
// mend and what to tell them. A check returns this rather than a bare
// message, so that no refusal can forget where the keyboard goes; the form
// shows it with refuse(), the warning box with the keyboard in the field
// once it closes. A refusal the server sends about one field is shown the
// same way, with the field the form knows it for.
struct FieldRefusal
{
    QPointer<QWidget> field;
    QString message;

    // True when something was refused.
    explicit operator bool() const { return !message.isEmpty(); }
};

// The refusal of field with message; none when message is empty.
FieldRefusal fieldRefusal(QWidget *field, const QString &message);

// The refusal of the widget fields holds under problem's key; a key it does
// not hold (a problem of no one field) refuses no field.
FieldRefusal fieldRefusal(const FieldProblem &problem, const QHash<QString, QWidget *> &fields);

// Shows refusal in the program's warning box and hands the keyboard to its
// field when the box closes (warnAt). True when there was a refusal to show.
bool refuse(const FieldRefusal &refusal);
