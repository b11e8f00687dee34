#pragma once

#include "core/RecordId.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/building/BuildingGridModels.h"
#include "widgets/popups/FieldRefusal.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class AddLinkPeopleView;
class AlertWidget;
class ApplicationItemChooseView;
class CommonAddWidget;
class LatestRequest;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QProgressIndicator;
class QRadioButton;
class QStackedWidget;
class QTextEdit;
class QToolButton;
class TagShowView;
class QVBoxLayout;

// The part the sale and the rent listing forms share: the estate, building,
// unit and room choice, the contacts with their masking, the rights of an
// edit, the duplicate check, the save checks and the submission. Each form
// hands over the widgets of its own designer form and adds its own fields.
class ListingFormCore : public QWidget
{
    Q_OBJECT

public:
    using HouseData = HouseMessage_DataSqlTable::HouseMessageData;

    // Module 0 only: a listing taken over sends no source keys.
    void setSourceData(int sourceType, RecordId sourceId, bool allowManualXiaoQu);
    // Fills the form from a listing. edit true modifies that listing;
    // reselectEstate makes the agent choose the estate again (after the
    // rights are applied, so a user who may not move the listing keeps it).
    void setEditData(const HouseData &data, bool edit, bool reselectEstate = false);
    bool editMode() const { return isEditMode; }
    int listingKind() const { return rent ? 1 : 0; }

    // Whether the numbers of the listing being edited are shown masked.
    bool hideContractPhone() const;

    // The texts of a chip view's items, in chip order, and the chips of a
    // list of texts (empty texts make no chip).
    static QStringList chipTitles(const ApplicationItemChooseView *view);
    static QList<QVariantMap> chipItems(const QStringList &titles);

public slots:
    void deal_chooseXiaoQu();
    void sureButtonClick();
    // Check-box pickers over the company's dictionary: the sale or rent tags
    // (shown under the remark) and the traffic items (shown as chips).
    void deal_addTag();
    void deal_addTraffic();

signals:
    void addHouseSuccess(RecordId houseid);
    void modifySize(QSize size);

public:
    // The shared widgets, as a form's designer object names them.
    struct Common
    {
        QPushButton *xiaoQuChooseButton = nullptr;
        QWidget *widget_loudong = nullptr;
        QComboBox *comboBox_louDong = nullptr;
        QComboBox *comboBox_danYuan = nullptr;
        QStackedWidget *stackedWidget_room = nullptr;
        QLineEdit *roomNolineEdit = nullptr;
        QPushButton *pushButton_room = nullptr;
        QWidget *widget_location = nullptr;
        QComboBox *comboBox_quYu = nullptr;
        QComboBox *comboBox_pianQu = nullptr;
        QLineEdit *adresslineEdit = nullptr;
        QLineEdit *lineEdit_room = nullptr;
        QLineEdit *lineEdit_hall = nullptr;
        QLineEdit *lineEdit_huxingwei = nullptr;
        QLineEdit *floorslineEdit = nullptr;
        QLineEdit *allfloorslineEdit = nullptr;
        QLineEdit *priceLineEdit = nullptr;
        QLineEdit *builtupareaLineEdit = nullptr;
        QComboBox *comboBox_zhuangXiu = nullptr;
        QComboBox *comboBox_houseType = nullptr;
        QComboBox *comboBox_Orientate = nullptr;
        QComboBox *comboBox_seeTime = nullptr;
        QComboBox *comboBox_source = nullptr;
        QCheckBox *checkBox_key = nullptr;
        QLineEdit *lineEdit_key = nullptr;
        QToolButton *trafficToolButton = nullptr;
        ApplicationItemChooseView *trafficWidget = nullptr;
        QWidget *widget_traffic = nullptr;
        QWidget *widget_remark = nullptr;
        TagShowView *tagShowView = nullptr;
        QPushButton *tag_pushButton = nullptr;
        QTextEdit *remarktextEdit = nullptr;
        QPushButton *remark_pushButton = nullptr;
        QWidget *firstLinkPeopleWidget = nullptr;
        QLineEdit *contactsLineEdit = nullptr;
        QComboBox *comboBox_LinkPeopleGrader = nullptr;
        QLineEdit *tellineEdit = nullptr;
        QPushButton *addPeople_pushButton = nullptr;
        // Further contact rows go into the form's row layout, above
        // linkPeopleNextwidget.
        QVBoxLayout *rowsLayout = nullptr;
        QWidget *linkPeopleNextwidget = nullptr;
        QWidget *widget_type = nullptr;
        QRadioButton *radioButton_companyPublic = nullptr;
        QRadioButton *radioButton_companyPrivate = nullptr;
        QRadioButton *radioButton_storePublic = nullptr;
        QRadioButton *radioButton_storePrivate = nullptr;
        QLabel *label_tip = nullptr;   // the sale form's only
        QPushButton *submitButton = nullptr;
    };

protected:

    ListingFormCore(QWidget *parent, bool rent);
    // Called by the form's constructor once its designer form is set up.
    void setUpCommon(const Common &widgets);

    // What the sale or rent form adds to the body and fills from a listing.
    virtual void addOwnFields(QMap<QString, QString> &body) const = 0;
    virtual void fillOwnFields(const HouseData &data) = 0;
    // The form's own check once the common ones pass: a field of its own
    // that would be saved otherwise than it shows.
    virtual FieldRefusal ownRefusal() const { return FieldRefusal(); }

    // Opens a check-box picker over options with the chosen ones ticked;
    // done gets the ticked texts when the user confirms.
    void openPicker(const QString &title, const QStringList &options, const QStringList &chosen,
                    const std::function<void(const QStringList &)> &done);
    // A chip row grows with its chips, never below 40 pixels.
    static void followChipHeight(ApplicationItemChooseView *view, QWidget *row);

    Common w;

private:
    void setDistrictList(const QList<QVariantMap> &list);
    void deal_areaChooseDeal(int index);
    void estateChosen(const QVariantMap &estate);
    // Refills the building list without the checks each step of the refill
    // would set off; the caller runs the duplicate check once after it.
    void setBuildingItems(const QStringList &items, int current);
    void downloadXiaoQuLouDong(RecordId id);
    void dealSearchData(const QJsonValue &value);
    void defaultDataFill(int index);
    void louDongChooseIndexClick(int index);
    void addloudong();
    // The estate button shows a name with its "&" as typed.
    void showEstateName(const QString &name);
    QString estateName() const;
    void againSetDanYuan();
    void setDefaultUnits();
    void chooseRoom();
    void downloadRoomDetailMessage(RecordId unit, RecordId room);
    void dealRoomDetailMsg(const QJsonValue &value);
    void fangHaoFormatCheck();
    void checkRepeat();
    void dealRepeat(const QJsonValue &value);
    void addNewLinkPeople(const QVariantMap &contact, bool hide);
    void applyRights();
    void setRemarkButtonStyle();

    QMap<QString, QString> collect() const;
    // The first contact the save check refuses, with its line.
    FieldRefusal contactRefusal() const;
    // The field of each value the save checks name (listingform::firstFailure).
    QHash<QString, QWidget *> checkedFields() const;
    QString contactsJson() const;
    QList<QVariantMap> contactList() const;
    void submitData(const QMap<QString, QString> &body);

    bool rent = false;
    HouseData editData;
    bool isEditMode = false;
    bool canChangeXiaoQu = true;
    int sourceType = 0;
    RecordId sourceId;
    bool allowManualXiaoQu = false;
    QVariantMap xiaoQuData;
    QList<XiaoQuLouDongMsg_Model::LouDongModel> louDongList;
    QString shownBuilding;   // the building shown before "手动添加" was picked
    QList<QVariantMap> areaList;
    bool isJingGeng = false;
    RecordId roomId;
    bool remarkShow = false;
    bool saving = false;
    QString firstContactPhone;   // the real number behind a masked first phone
    QList<AddLinkPeopleView *> linkPeopleList;
    // Without item 112 on another agent's public listing every contact row,
    // also one added after the rights were applied, stays hidden.
    bool contactsHidden = false;

    LatestRequest *buildingRequest = nullptr;
    // The estate whose building table was asked for last.
    RecordId buildingTableEstate;
    LatestRequest *roomRequest = nullptr;
    LatestRequest *repeatRequest = nullptr;
    QPointer<QProgressIndicator> overlay;
    QPointer<CommonAddWidget> chooserPopup;
    QPointer<AlertWidget> checkWarning;   // the save check's box while it is up
};
