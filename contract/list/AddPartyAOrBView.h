#pragma once

#include <QVariantMap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// One further party of a contract form's side A or B: name, mobile number
// and ID number with a delete button. The values live in the fields only;
// the form that made the row removes it when deleteThisParty() arrives.
class AddPartyAOrBView : public QWidget
{
    Q_OBJECT
public:
    explicit AddPartyAOrBView(QWidget *parent = nullptr);

    void setTitleText(const QString &title, const QString &placeholder);
    void setPartyData(const QString &name, const QString &phone, const QString &cer);
    // "name", "phone" and "idcard", as typed.
    QVariantMap getPartyData() const;

    QLabel *titleLabel() const { return label_title; }
    QLineEdit *nameEdit() const { return lineEdit_partyName; }
    QLineEdit *phoneEdit() const { return lineEdit_partyPhone; }
    QLineEdit *cerEdit() const { return lineEdit_cer_num; }
    QPushButton *deleteButton() const { return pushButton_deleteParty; }

signals:
    void deleteThisParty();

private:
    QLabel *label_title = nullptr;
    QLineEdit *lineEdit_partyName = nullptr;
    QLineEdit *lineEdit_partyPhone = nullptr;
    QLineEdit *lineEdit_cer_num = nullptr;
    QPushButton *pushButton_deleteParty = nullptr;
};
