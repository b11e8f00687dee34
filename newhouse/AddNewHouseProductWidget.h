#pragma once

#include "core/RecordId.h"
#include "widgets/popups/FieldRefusal.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

#include "widgets/pickers/CityMessage_Model.h"
#include "widgets/pickers/DistrictArea_Model.h"
#include "widgets/pickers/Province_Model.h"

class AddLinkPeopleView;
class ApplicationItemChooseView;
class CustomComboBox;
class LatestRequest;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

namespace newhouseform {

// The keys of a project as the editor sends them, in their order.
QStringList projectKeys();
// The form body of a project: every key of projectKeys() with its value
// (empty when absent), then "id" when id names a project.
QByteArray projectBody(const QMap<QString, QString> &fields, RecordId id);
// Takes "lng,lat" as the mark page reports it: exactly two parts, each a
// finite number, longitude within ±180 and latitude within ±90. False (and
// nothing written) for anything else.
bool acceptMark(const QString &text, QString *lng, QString *lat);
// The mark page: "map/addmark.html" under the page root with "lng=…&lat=…"
// when both are known, else "city=…" with the city as percent-encoded GBK.
QString markPageAddress(const QString &lng, const QString &lat, const QString &city);

} // namespace newhouseform

// The form in which an agent enters a new-house project or changes one: name,
// map mark, region, address, reception hours, dates, classification, figures,
// contacts, salespeople, tags and the surroundings. setProductData turns it
// into the editor of that project (sent to nhouse/modify); otherwise the
// project is new (nhouse/add). addSuccess() tells the opener to close it.
class AddNewHouseProductWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddNewHouseProductWidget(QWidget *parent = nullptr);

    void setProductData(const QVariantMap &record);
    RecordId productId() const { return m_id; }
    QString field(const QString &key) const { return m_fields.value(key); }
    QStringList tagOptions() const { return m_tagOptions; }

signals:
    void addSuccess();

public slots:
    void getAllData();
    void submitData();
    // With a field, the keyboard goes there when the warning closes.
    void showAlert(QString txt, QWidget *field = nullptr);
    bool isCompleteContact();
    // The first contact field isCompleteContact() refuses.
    QWidget *refusedContactField() const;
    // The first sales staff number given that a buyer cannot call, refused
    // at its line; none when every one can be.
    FieldRefusal salesPhoneRefusal() const;
    // The first figure box holding what is no number yet, with its rule;
    // empty when every figure may be sent.
    QString unfinishedFigure(QLineEdit **field) const;

    void inputLimit();
    void dateUISet();
    void dateChoose(int type, QString format);
    void addNewLinkPeople(QVariantMap map);
    void addNewSalesLinkPeople(QVariantMap map);
    void districAndAreaSet();
    void deal_provinceChooseDeal(int index);
    void deal_cityChooseDeal(int index);
    void deal_OneCityDistrictData(QJsonValue value);
    void deal_areaChooseDeal(int index);
    void comboboxSet();
    void mapMark();
    void annotateDataDeal(QString txt);
    void updataMarkStatu();
    void newHouseTags();
    void addNewHouseTags();
    void downloadTags();
    void deal_tagsData(QJsonValue value);

private:
    void buildForm();
    void regionSetUp();
    void refill(CustomComboBox *box, const QStringList &names, const QString &kept,
                const std::function<void(int)> &next);
    QString contactsJson(QLineEdit *name, QLineEdit *phone, const QList<QPointer<AddLinkPeopleView>> &rows) const;
    void addRow(QList<QPointer<AddLinkPeopleView>> *rows, QWidget *before, const QVariantMap &map);

    RecordId m_id;
    QMap<QString, QString> m_fields;
    QList<QPointer<AddLinkPeopleView>> m_contactRows;
    QList<QPointer<AddLinkPeopleView>> m_salesRows;
    QList<Province_Model::ProvinceItem> m_provinces;
    CityMessage_Model *m_cityModel = nullptr;
    QList<CityMessage_Model::CityItem> m_cities;
    QList<DistrictArea_Model::DistrictItem> m_districts;
    QStringList m_tagOptions;
    LatestRequest *m_districtRequest = nullptr;
    bool m_submitting = false;

    QVBoxLayout *verticalLayout_content = nullptr;
    QLineEdit *lineEdit_name = nullptr;
    QPushButton *pushButton_mapMark = nullptr;
    CustomComboBox *comboBox_province = nullptr;
    CustomComboBox *comboBox_city = nullptr;
    CustomComboBox *comboBox_quYu = nullptr;
    CustomComboBox *comboBox_pianQu = nullptr;
    QLineEdit *lineEdit_address = nullptr;
    QPushButton *pushButton_receptionDate_before = nullptr;
    QPushButton *pushButton_receptionDate_before_right = nullptr;
    QPushButton *pushButton_receptionDate_after = nullptr;
    QPushButton *pushButton_receptionDate_after_right = nullptr;
    QLineEdit *lineEdit_openDate = nullptr;
    QPushButton *pushButton_openDate_right = nullptr;
    QPushButton *pushButton_validDate_before = nullptr;
    QPushButton *pushButton_validDate_before_right = nullptr;
    QPushButton *pushButton_validDate_after = nullptr;
    QPushButton *pushButton_validDate_after_right = nullptr;
    QLineEdit *lineEdit_giveHouseDate = nullptr;
    QPushButton *pushButton_giveHouseDate_right = nullptr;
    CustomComboBox *comboBox_status = nullptr;
    CustomComboBox *comboBox_ChanQuan = nullptr;
    CustomComboBox *comboBox_houseType = nullptr;
    QLineEdit *lineEdit_price = nullptr;
    QLineEdit *lineEdit_capacityRate = nullptr;
    QLineEdit *lineEdit_greenRate = nullptr;
    QLineEdit *lineEdit_carHouse = nullptr;
    QLineEdit *lineEdit_huCount = nullptr;
    QLineEdit *lineEdit_areaCovered = nullptr;
    QLineEdit *lineEdit_areaBuilding = nullptr;
    QLineEdit *lineEdit_developers = nullptr;
    QLineEdit *lineEdit_propertyCompany = nullptr;
    QLineEdit *lineEdit_propertyCosts = nullptr;
    QWidget *firstLinkPeopleWidget = nullptr;
    QLineEdit *lineEdit_contractPeople = nullptr;
    QLineEdit *lineEdit_phone = nullptr;
    QPushButton *pushButton_addPeople = nullptr;
    QWidget *firstLinkPeopleWidget_sales = nullptr;
    QLineEdit *lineEdit_contractPeople_sales = nullptr;
    QLineEdit *lineEdit_phone_sales = nullptr;
    QPushButton *pushButton_addPeople_sales = nullptr;
    QWidget *widget_tags = nullptr;
    QToolButton *tagsToolButton = nullptr;
    ApplicationItemChooseView *tagsWidget = nullptr;
    QTextEdit *textEdit_metro = nullptr;
    QTextEdit *textEdit_education = nullptr;
    QTextEdit *textEdit_hospital = nullptr;
    QTextEdit *textEdit_buy = nullptr;
    QTextEdit *textEdit_park = nullptr;
    QPushButton *submitButton = nullptr;
};
