#pragma once

#include "core/RecordId.h"

#include <QByteArray>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPushButton>
#include <QString>
#include <QTextEdit>
#include <QVariantMap>

#include <functional>

class ApplicationItemChooseView;
class ImageShowLabel;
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
void dropProject(QList<QVariantMap> &chosen, RecordId id);
// The projects' box of a report form and its caption ("报备项目") open the
// project picker with open, on a click on either; Tab reaches the box, and
// Space or Return there opens the picker as a click does.
void wireProjectPicker(ImageShowLabel *caption, ApplicationItemChooseView *box, std::function<void()> open);
// Opens the staff picker with reporter chosen; a non-empty choice becomes
// the reporter and its name the button's text.
void chooseReporter(QWidget *form, QVariantMap *reporter, QPushButton *button);
// The logged-in user as reporter: "name" and "id".
QVariantMap signedInReporter();
// Posts body to path under form's busy cover; on success shows tip and runs
// done. Refusals are shown by the request itself.
void postReportForm(QWidget *form, const QString &path, const QByteArray &body, const QString &tip,
                    std::function<void()> done);

// The viewing window's two buttons and their arrows open the date and hour
// chooser, in any of the report forms (the same field names in each).
template<typename Form>
void wireViewingTimes(QWidget *form, const Form *ui, const QString &format)
{
    auto start = [form, ui, format] { chooseViewingTime(form, ui->pushButton_seeHouseDate_before, format); };
    auto end = [form, ui, format] { chooseViewingTime(form, ui->pushButton_seeHouseDate_after, format); };
    QObject::connect(ui->pushButton_seeHouseDate_before, &QPushButton::clicked, form, start);
    QObject::connect(ui->pushButton_seeHouseDate_before_right, &QPushButton::clicked, form, start);
    QObject::connect(ui->pushButton_seeHouseDate_after, &QPushButton::clicked, form, end);
    QObject::connect(ui->pushButton_seeHouseDate_after_right, &QPushButton::clicked, form, end);
}

// The viewing time to mend when a form's window is refused: its start while
// none is chosen, else its end.
template<typename Form>
QWidget *viewingTimeToMend(const Form *ui)
{
    return viewingTimeOf(ui->pushButton_seeHouseDate_before).isEmpty() ? ui->pushButton_seeHouseDate_before
                                                                       : ui->pushButton_seeHouseDate_after;
}

// The buyer's profile and the viewing window as the new report and the
// report edit send them, read from either form's fields of the same names.
template<typename Form>
void addBuyerProfile(QMap<QString, QString> &body, const Form *ui, const QString &from, const QString &to)
{
    body.insert(QStringLiteral("kanfang1"), from);
    body.insert(QStringLiteral("kanfang2"), to);
    body.insert(QStringLiteral("shoutao"), chosenText(ui->comboBox_first_house));
    body.insert(QStringLiteral("huji"), chosenText(ui->comboBox_huji));
    body.insert(QStringLiteral("shebao"), chosenText(ui->comboBox_shebao));
    body.insert(QStringLiteral("hunyin"), chosenText(ui->comboBox_hunyin_status));
    body.insert(QStringLiteral("fukuanfangshi"), chosenText(ui->comboBox_pay_way));
    // The box takes a lone tab for "no ratio"; it is sent as none.
    body.insert(QStringLiteral("shoufu"), ui->lineEdit_first_pay_rate->text().trimmed());
    body.insert(QStringLiteral("zhengxin"), ui->textEdit_zhenxin->toPlainText());
    body.insert(QStringLiteral("yinhangliushui"), ui->textEdit_bank->toPlainText());
    body.insert(QStringLiteral("remark"), ui->textEdit_remark->toPlainText());
}

} // namespace baobei
