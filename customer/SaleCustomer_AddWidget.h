#pragma once

#include "customer/CustomerBookDetail_Model.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include "widgets/pickers/CityMessage_Model.h"
#include "widgets/pickers/Province_Model.h"

class ApplicationItemChooseView;
class CustomComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTextEdit;
class QToolButton;
class QVBoxLayout;
class SaleCustomer_AddWidaget_AddPhoneView;

// The form that adds a customer, adds one pre-filled from a lead, or edits
// one (customer kind 0 sale, 1 rent, 2 new house, 3 financial). The opener
// puts it into a pop-up, calls setEditTarget/setEditData before the event
// loop runs, and closes the pop-up on addSuccess()/editSuccess().
class SaleCustomer_AddWidget : public QWidget
{
    Q_OBJECT

public:
    SaleCustomer_AddWidget(int customerType, QWidget *parent = nullptr);
    ~SaleCustomer_AddWidget() override;

    void setEditTarget(int sourceType, RecordId sourceId);
    void setEditData(const CustomerBookDetail_Model::DetailData &data, bool edit);

    // The fields of the add (edit false) or edit request the form would send
    // now, in key order; used by the submission and by tests.
    QMap<QString, QString> requestFields(bool edit);
    bool isEditing() const { return isEdit; }
    QList<SaleCustomer_AddWidaget_AddPhoneView *> phoneRows() const { return phoneViewList; }
    QStringList tagChoices() const { return tagOptions; }
    QStringList payWayChoices() const { return payWayOptions; }
    QStringList districtChoices() const { return quyuOptions; }

    // Widgets, by the form's object names.
    QLineEdit *name_lineEdit = nullptr;
    QLineEdit *phone_lineEdit = nullptr;
    QCheckBox *checkBox_1 = nullptr;
    QCheckBox *checkBox_2 = nullptr;
    QPushButton *addPhoneButton = nullptr;
    CustomComboBox *comboBox_province = nullptr;
    CustomComboBox *comboBox_city = nullptr;
    QToolButton *quYuToolButton = nullptr;
    ApplicationItemChooseView *quYuWidget = nullptr;
    QLineEdit *mianji_before_lineEdit = nullptr;
    QLineEdit *mianji_after_lineEdit = nullptr;
    QLabel *label_price = nullptr;
    QLineEdit *price_before_lineEdit = nullptr;
    QLineEdit *price_after_lineEdit = nullptr;
    QLabel *label_unit = nullptr;
    QLineEdit *floor_before_lineEdit = nullptr;
    QLineEdit *floor_after_lineEdit = nullptr;
    CustomComboBox *comboBox_source = nullptr;
    QToolButton *tagsToolButton = nullptr;
    ApplicationItemChooseView *tagsWidget = nullptr;
    QToolButton *pushButton_payWay = nullptr;
    ApplicationItemChooseView *payWayWidget = nullptr;
    QTextEdit *remark_textEdit = nullptr;
    QWidget *widget_type = nullptr;
    QRadioButton *radioButton_1 = nullptr;
    QRadioButton *radioButton_2 = nullptr;
    QRadioButton *radioButton_3 = nullptr;
    QPushButton *submitButton = nullptr;

signals:
    void addSuccess();
    void editSuccess();

public slots:
    void dealAddPerson();
    void download_customerBookSet();
    void deal_customerBookSetData(const QJsonValue &value);
    void deal_addQuyu();
    void deal_addTag();
    void deal_addPayWay();
    void deal_province_choose(int index);
    void deal_city_choose(int index);
    void submit_data();
    void modify_CustomerMessageSubmit();

private:
    void buildForm();
    void showSex();
    SaleCustomer_AddWidaget_AddPhoneView *addPhoneRow();
    void init_provinceChoose();
    void read_formData();
    bool check_contactRows() const;
    // The first contact field check_contactRows() refuses: the keyboard goes
    // there when the warning closes.
    QLineEdit *refusedContactField() const;
    void openPicker(ApplicationItemChooseView *view, const QStringList &options, const QString &title, int columns);
    void post(const QString &url, const QMap<QString, QString> &fields, bool edit);
    int userCityCode() const;

    int customerType = 0;
    bool isEdit = false;
    int sourceType = 0;
    RecordId sourceId;
    CustomerBookDetail_Model::DetailData editData;
    // The stored city and districts are shown and go back as stored until
    // the user chooses a province or city.
    bool keepStoredPlace = false;
    // The main contact's 先生 (0) or 女士 (1); -1 while neither is chosen (a
    // stored word the program does not know), which the save refuses.
    int sexType = 0;
    QList<SaleCustomer_AddWidaget_AddPhoneView *> phoneViewList;
    QVBoxLayout *scroll_verticalLayout = nullptr;
    // The heading of the optional part under the contact rows; further
    // contact rows go in above it.
    QWidget *widget_heading = nullptr;
    // From a contact row's phone down to what stands below it.
    int roomUnderPhone = 0;
    QWidget *widget_quyu = nullptr;
    QWidget *widget_tags = nullptr;
    QWidget *widget_payway = nullptr;

    QList<Province_Model::ProvinceItem> provinceItems;
    QList<CityMessage_Model::CityItem> cityItems;
    QStringList quyuOptions;
    QStringList tagOptions;
    QStringList payWayOptions;

    // Read from the widgets at every submit.
    QString needcity, needarea, mianji, tmianji, price, tprice, floors, tfloors, source, remark, tag, fukuan;
    int ntype = 0;
    QList<QVariantMap> contactList;
    bool sending = false;
};
