#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The look the contract forms and their party rows share.
namespace contractform {

// The form's style sheet, scoped to the object name of its top widget.
QString formStyle(const QString &objectName);
// A 90 px field label; required adds the red asterisk after the text.
QLabel *fieldLabel(const QString &text, bool required, QWidget *parent);
// A line edit at most 35 px high, 1 px grey border, no context menu.
QLineEdit *lineEdit(const QString &objectName, const QString &placeholder, QWidget *parent);
// A widget holding label and field side by side without spacing.
QWidget *group(const QString &objectName, QLabel *label, QWidget *field, QWidget *parent);
// The blue rounded submit button "提交".
QPushButton *submitButton(QWidget *parent);
// Shows a picker that lies inside form, in the form's middle.
void showCentred(QWidget *picker, QWidget *form);

} // namespace contractform
