#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>

class QComboBox;
class QPushButton;
class QWidget;

// What the report forms share: combo texts, viewing-time buttons, the
// chosen projects, the reporter picker and the posting of a form.
namespace baobei {

// The combo box's item text, empty for "请选择".
QString chosenText(const QComboBox *box);
// Selects the item of text; "请选择" when there is none.
void chooseText(QComboBox *box, const QString &text);
// The button's time, empty while it reads "请选择".
QString viewingTimeOf(const QPushButton *button);
// Opens the date and hour chooser over form for button's text; the choice
// lands on button.
void chooseViewingTime(QWidget *form, QPushButton *button, const QString &format);
// The ids above 0 of the chosen projects joined by ",".
QString projectIdsText(const QList<QVariantMap> &chosen);
// Drops the first chosen project of id (ids of 0 or less are ignored).
void dropProject(QList<QVariantMap> &chosen, int id);
// Opens the staff picker with reporter chosen; a non-empty choice becomes
// the reporter and its name the button's text.
void chooseReporter(QWidget *form, QVariantMap *reporter, QPushButton *button);
// The logged-in user as reporter: "name" and "id".
QVariantMap signedInReporter();
// Posts body to path under form's busy cover; on success shows tip and runs
// done. Refusals are shown by the request itself.
void postReportForm(QWidget *form, const QString &path, const QByteArray &body, const QString &tip,
                    std::function<void()> done);

} // namespace baobei
