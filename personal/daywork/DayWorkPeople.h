#pragma once

#include "core/RecordId.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QPushButton;
class QTextEdit;
class QWidget;

// The approvers and copy recipients of both report forms: remembered per
// user in the settings store (the user key followed by "_daywork_review" and
// "_daywork_copy", each the compact JSON array of the staff maps), shown on
// the forms' buttons and picked in the staff picker.
namespace daywork {

enum PeopleKind { Approvers = 1, Copies = 2 };

// The longest text of a report field the server keeps, in characters.
constexpr int kMaxReportText = 5000;

// The remembered list; empty for a missing or unreadable value. A person
// whose map holds no id is left out: he could be shown but never sent.
QList<QVariantMap> rememberedPeople(PeopleKind kind);
// Stores both lists ("[]" for an empty one).
void rememberPeople(const QList<QVariantMap> &approvers, const QList<QVariantMap> &copies);
// The names joined with ",", or "请选择" for nobody; as a button shows them.
void showPeopleOn(QPushButton *button, const QList<QVariantMap> &people);
// The people's ids in list order; a map without an id is none of them.
RecordIds peopleIds(const QList<QVariantMap> &people);
// Opens the staff picker over form in a pop-up of width × 662: single choice
// for the approvers. chosen gets the confirmed list.
void choosePeople(QWidget *form, PeopleKind kind, const QList<QVariantMap> &current, int width,
                  std::function<void(const QList<QVariantMap> &)> chosen);

// The rows of a list that are of type Row, top to bottom.
template<typename Row>
QList<Row *> rowsOf(const ScrollListWidget *list)
{
    QList<Row *> rows;
    for (QWidget *item : list->items()) {
        if (auto *row = qobject_cast<Row *>(item))
            rows << row;
    }
    return rows;
}

// What a report's text box holds as content: a text of blanks alone (a
// stray Space) is none, and goes as an empty text.
QString contentOf(const QTextEdit *box);

// The tab buttons' look, chosen or not.
QString tabStyle(bool chosen);

// The approvers and the copy recipients of a form with their two buttons.
class PeopleChoice
{
public:
    // The form's two summary buttons, which show the chosen names; the
    // picker opens in a pop-up pickerWidth wide.
    void setButtons(QPushButton *approverButton, QPushButton *copyButton, int pickerWidth);
    // The remembered people on the buttons.
    void preset();
    void choose(QWidget *form, PeopleKind kind);
    void remember() const { rememberPeople(approvers, copies); }

    QList<QVariantMap> approvers;
    QList<QVariantMap> copies;

private:
    QPushButton *m_approverButton = nullptr;
    QPushButton *m_copyButton = nullptr;
    int m_width = 462;
};

} // namespace daywork
