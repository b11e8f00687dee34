#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The look shared by the customer book's forms built in code.
namespace customerform {

QLineEdit *makeLine(QWidget *parent, const QString &name, const QString &placeholder, int width = 0);
// The style of a check box drawn with the tag indicator pictures, size px square.
QString tickBoxStyle(int size);
// A 先生/女士 box drawn with the tag indicator pictures.
QCheckBox *makeSexBox(QWidget *parent, const QString &name, const QString &text);
QLabel *makeRowLabel(QWidget *parent, const QString &name, const QString &text, int width = 90);
// The round blue button of the forms' bottom bars.
QPushButton *makeBlueButton(QWidget *parent, const QString &name, const QString &text, int height = 40);
// The white bordered button of the settings bars.
QPushButton *makePlainButton(QWidget *parent, const QString &name, const QString &text);
// A contact's phone: the server takes eleven digits, so the field takes no
// more and says so when a keystroke is refused.
void acceptPhone(QLineEdit *edit);

} // namespace customerform
