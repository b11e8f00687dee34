#pragma once

#include "core/RecordId.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include "widgets/popups/FieldRefusal.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class AddPartyAOrBView;
class ApplicationItemChooseView;
class CustomComboBox;
class FormBody;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// What the sale and rent contract forms share: the signing store and agent,
// the signing date, contract number, linked listing, use, district and
// address, the fixed and added parties of both sides, the tags and the
// submission. Each form lays out its own rows and adds its own fields.
class ContractEntryForm : public QWidget
{
    Q_OBJECT
public:
    using House = HouseMessage_DataSqlTable::HouseMessageData;

    ~ContractEntryForm() override;

    // The id of the electronic contract this record comes from; sent as
    // "itcid" when positive.
    void setDefaultData(RecordId eleContractId);
    void setEleContractId(RecordId eleContractId) { setDefaultData(eleContractId); }

    bool isEditMode() const { return isEdit; }
    RecordId contractIdValue() const { return contractId; }
    RecordId eleContractIdValue() const { return eleContractId; }
    House linkedHouse() const { return linkedListing; }
    QList<QVariantMap> storeListValue() const { return storeList; }
    QStringList allTagsValue() const { return allTags; }
    QList<AddPartyAOrBView *> partyRows(const QString &side) const { return side == QLatin1String("A") ? partyARows : partyBRows; }
    // The party list of a side as JSON text: the fixed party, then the added
    // rows, each {"idcard", "name", "phone"}.
    QString partyJson(const QString &side) const;
    // The chosen store's id and, from that store's staff, the signer's name
    // and phone (empty when the store has no such agent).
    RecordId chosenStoreId() const;
    QPair<QString, QString> chosenSigner() const;
    // The submission values, key by key in the order they are sent, without
    // the trailing keys (contractnum, id, itcid) both forms add alike.
    virtual QList<QPair<QString, QString>> getAllData() const = 0;
    // The house text of a listing: estate, building, unit part and room.
    static QString houseText(const House &house);

signals:
    void addOrEditSuccess(bool isEdit);

public slots:
    void dateChoose(int type);
    void download_tag();
    void deal_addTag();
    void download_allStaffList();
    void deal_staffList(QJsonValue value);
    void storeChooseDeal(int index);
    void deal_chooseProvicer();
    void addPartyAOrB(QString party, QString name = QString(), QString phone = QString(), QString cer = QString());
    void checkSignChange();
    void deal_submitData();

protected:
    ContractEntryForm(const QVariantMap &data, bool edit, bool sale, QWidget *parent);

    // Called by the form's constructor once its rows are laid out.
    void finishSetup();
    // The first failing check: the field to mend and its message.
    virtual FieldRefusal refusal() = 0;
    // The dictionary code of the first district named as the area box
    // shows; else 0.
    int districtCode() const;
    using Values = QList<QPair<QString, QString>>;
    // The values both forms send first (storeid to price) and those they
    // send in the middle (sellerinfo to uses).
    Values leadingValues() const;
    Values partyValues() const;
    // The checks both forms make first, in order: store, signer, address,
    // listing, area, price; the form's own texts for the three fields.
    FieldRefusal leadingRefusal(const QString &noAddress, const QString &noArea, const QString &noPrice) const;
    // The first incomplete party of a side, refused at its line: the name
    // left out, else the phone not 11 characters long; none when all are
    // complete.
    FieldRefusal partyRefusal(const QString &side, const QString &noName, const QString &noPhone) const;
    virtual void loadDefalutData(QVariantMap map) = 0;
    virtual QPushButton *dateButton(int type) const = 0;
    virtual void connectOwnFields() {}

    // The rows both forms open with: signer and signing date; contract
    // number, linked listing and use; district and address.
    void addLeadingRows(const QString &addressLabel);
    // Building blocks of the rows.
    QWidget *makeRow(const QString &name, const QList<QWidget *> &groups);
    QWidget *fieldGroup(const QString &name, const QString &label, bool required, QWidget *field);
    QWidget *dateGroup(const QString &name, const QString &label, QPushButton *&button, QPushButton *&right,
                       const QString &buttonName);
    CustomComboBox *makeCombo(const QString &name, const QStringList &items = QStringList());
    QLineEdit *makeEdit(const QString &name, const QString &placeholder);
    QWidget *partyRow(const QString &name, const QString &side, const QString &placeholder);
    QWidget *chipRow(const QString &name, QToolButton *&button, const QString &buttonName, const QString &text,
                     ApplicationItemChooseView *&view, const QString &viewName, const QString &frameName);

    // Prefill helpers. The contract id, the number row's visibility, the
    // signing date, address, district, linked listing and use; then the
    // parties of both sides with their agency fees.
    void loadLeadingData(const QVariantMap &map);
    void loadSides(const QVariantMap &map);
    void applyHouseInfo(const QVariantMap &map);
    void loadParties(const QString &side, const QVariant &value);
    static QList<QVariantMap> mapsOf(const QVariant &value);
    static void showChips(ApplicationItemChooseView *view, const QString &text);
    static QString chipTitles(ApplicationItemChooseView *view);
    // 0 every party complete; 1 the first failing party lacks a name; 2 its
    // phone is not 11 characters long. at, when given, gets that party's
    // place in the list.
    static int partyProblem(const QString &info, int *at = nullptr);

    const bool isEdit;
    const bool isSale;
    const QVariantMap defaultData;
    RecordId contractId;
    RecordId eleContractId;
    House linkedListing;
    QList<AddPartyAOrBView *> partyARows;
    QList<AddPartyAOrBView *> partyBRows;
    QList<QVariantMap> districtList;
    QList<QVariantMap> storeList;
    QStringList allTags;
    bool submitting = false;

    QVBoxLayout *column = nullptr;
    QLabel *label_Tip = nullptr;
    CustomComboBox *comboBox_signStore = nullptr;
    CustomComboBox *comboBox_signPeople = nullptr;
    QPushButton *pushButton_signDate = nullptr;
    QPushButton *pushButton_signDate_right = nullptr;
    QWidget *widget_bianHao = nullptr;
    QLineEdit *lineEdit_bianHao = nullptr;
    QPushButton *pushButton_addProvicer = nullptr;
    CustomComboBox *comboBox_houseUse = nullptr;
    CustomComboBox *comboBox_area = nullptr;
    QLineEdit *lineEdit_houseAddress = nullptr;
    QLineEdit *lineEdit_size = nullptr;
    QLineEdit *lineEdit_price = nullptr;
    QLineEdit *lineEdit_partyAService = nullptr;
    QLineEdit *lineEdit_partyBService = nullptr;
    QLineEdit *lineEdit_partyAName = nullptr;
    QLineEdit *lineEdit_partyAPhone = nullptr;
    QLineEdit *lineEdit_a_cer_num = nullptr;
    QLineEdit *lineEdit_partyBName = nullptr;
    QLineEdit *lineEdit_partyBPhone = nullptr;
    QLineEdit *lineEdit_b_cer_num = nullptr;
    QPushButton *pushButton_addPartyA = nullptr;
    QPushButton *pushButton_addPartyB = nullptr;
    QWidget *widget_party_a = nullptr;
    QWidget *widget_party_b = nullptr;
    QWidget *widget_tag = nullptr;
    QToolButton *toolbutton_tag = nullptr;
    ApplicationItemChooseView *tagWidget = nullptr;
    QPushButton *submitButton = nullptr;

private:
    void comboxDeal();
    QString partyPlaceholder(const QString &side) const;
};
