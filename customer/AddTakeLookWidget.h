#pragma once

#include "customer/CustomerBookDetail_Model.h"

#include <QList>
#include <QMap>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

// Records one viewing of a customer: the house shown (a matched house, or
// one picked in the viewing house chooser), the feedback and an optional
// reminder. Posts to app/daikanadd; addSuccess() once the server accepted.
class AddTakeLookWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddTakeLookWidget(QWidget *parent = nullptr);
    ~AddTakeLookWidget() override;

    // houseKind: 1 sale listings, 2 rent listings, 3 new-house projects.
    void setNewHouseMode(RecordId customerId, const QList<CustomerBookDetail_Model::HouseItem> &houses, int houseKind);
    // Adds a house at the front and makes it current, as a pick in the
    // chooser does.
    void addChosenHouse(RecordId id, const QString &title);
    // The fields a submit would send now; empty when no house is chosen.
    QMap<QString, QString> requestFields() const;
    QList<CustomerBookDetail_Model::HouseItem> houses() const { return houseList; }
    QVariantMap remindPerson() const { return noticePerson; }

    QLabel *label_title = nullptr;
    CustomComboBox *houseComboBox = nullptr;
    QPushButton *pushButton_choose = nullptr;
    QTextEdit *remark_textEdit = nullptr;
    QCheckBox *checkBox_notice = nullptr;
    QWidget *widget_notice = nullptr;
    QPushButton *pushButton_noticeTime = nullptr;
    QPushButton *pushButton_noticeTime_right = nullptr;
    QPushButton *pushButton_noticePeopel = nullptr;
    QPushButton *pushButton_noticePeopel_right = nullptr;
    QTextEdit *textEdit_notice_content = nullptr;
    QPushButton *submitButton = nullptr;

signals:
    void addSuccess();

public slots:
    void setChooseCombobox();
    void chooseHouseFromHouseBook();
    void dateChoose();
    void peopleChoose();
    void submitData();

private:
    void buildForm();

    int houseKind = 0;
    RecordId customerId;
    QVariantMap noticePerson;
    QList<CustomerBookDetail_Model::HouseItem> houseList;
    bool sending = false;
};
