#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QBoxLayout;
class QPushButton;
class QTextEdit;
class QWidget;

// The approvers and copy recipients of both report forms: remembered per
// user in the settings store (the user key followed by "_daywork_review" and
// "_daywork_copy", each the compact JSON array of the staff maps), shown on
// the forms' buttons and picked in the staff picker.
namespace daywork {

enum PeopleKind { Approvers = 1, Copies = 2 };

// The remembered list; empty for a missing or unreadable value.
QList<QVariantMap> rememberedPeople(PeopleKind kind);
// Stores both lists ("[]" for an empty one).
void rememberPeople(const QList<QVariantMap> &approvers, const QList<QVariantMap> &copies);
// The names joined with ",", or "请选择" for nobody; as a button shows them.
void showPeopleOn(QPushButton *button, const QList<QVariantMap> &people);
// The ids in decimal joined with ","; a map without a numeric id gives 0.
QString peopleIds(const QList<QVariantMap> &people);
// Opens the staff picker over form in a pop-up of width × 662: single choice
// for the approvers. chosen gets the confirmed list.
void choosePeople(QWidget *form, PeopleKind kind, const QList<QVariantMap> &current, int width,
                  std::function<void(const QList<QVariantMap> &)> chosen);

// The parts both forms are made of. A picker cell: the label (with a red
// "*" when required), the wide summary button and its "+" button (named
// after it with "_right"), both calling clicked; the summary button is
// returned. A text cell: the label beside a multi-line text box.
QPushButton *pickerCell(QWidget *form, QBoxLayout *line, const QString &label, const QString &name, const QString &text,
                        bool required, std::function<void()> clicked);
QTextEdit *textCell(QWidget *form, QBoxLayout *column, const QString &label, const QString &name);
QPushButton *submitButton(QWidget *form, QBoxLayout *column);
QString formStyle();

} // namespace daywork
