#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

// A text box hands back its own form of the text it was given: a text edit
// turns a non-breaking space into a space and CR LF into LF, a line edit
// keeps no more than its length. A form that shows a stored text fills the
// box with keepText and reads it with keptText: while the box shows what it
// was given, the stored text goes back byte for byte; once the user changed
// it, what the box holds.
//
//   keepText(ui->remarkEdit, record.remark);
//   body.add("remark", keptText(ui->remarkEdit));
void keepText(QTextEdit *box, const QString &stored);
void keepText(QPlainTextEdit *box, const QString &stored);
void keepText(QLineEdit *box, const QString &stored);
// The box shows stored in the form the user types it (commission tiers
// "1%+2%" for a stored "1%_kvx_2%").
void keepText(QLineEdit *box, const QString &stored, const QString &shown);

QString keptText(const QTextEdit *box);
QString keptText(const QPlainTextEdit *box);
QString keptText(const QLineEdit *box);

// Whether box still shows the text keepText gave it.
bool keepsStoredText(const QWidget *box);
