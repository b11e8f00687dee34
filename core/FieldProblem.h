#pragma once

#include <QString>

// What a check that knows no widgets (the rules of a form kept apart from
// it) found wrong with one value: the key the form's record holds it under
// and what to tell the user. The form turns it into a FieldRefusal with the
// widget that holds that key (fieldRefusal in widgets/popups/FieldRefusal.h);
// an empty key is a refusal of no one field (a photo count, a whole list).
struct FieldProblem
{
    QString field;
    QString message;

    // True when something was refused.
    explicit operator bool() const { return !message.isEmpty(); }
};
