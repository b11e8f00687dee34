#pragma once

#include "core/RecordId.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QWidget>

class TagChipRow;
class CustomerFollowHistoryWidget;
class HouseBookDetailModifyHistoryWidget;
class HouseBookDetailSeperateWidget;
class HouseBookDetailTakeLookHistoryWidget;
class ImageShowLabel;
class OmitLabel;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class XieZuoItemView;
class YingHaoListItemView;
class QVBoxLayout;

namespace Ui {
class HouseDetailFirstPageWidget;
}

// The first page of the listing detail window: the summary of one listing
// (name, address, the summary grid, tags, role badges, masked room number,
// floor and contacts with their logged reveal, the remark) and, on the
// right, the lower tabs: follow-ups, viewings, cooperation and the change
// history. The window makes it once and calls setHouseData for every listing
// it shows; the page's signals drive the window's edit form, assignee
// chooser, paging and photo page.
//
// Follow-up after viewing: detailViewed is set by every logged reveal,
// followAdded when the follow-up tab added one; the window reads both (see
// followUpRefusal()) before paging or closing and clears them when it moves.
class HouseDetailFirstPageWidget : public QWidget
{
    Q_OBJECT
public:
    // initialTab: 1 follow-ups, 2 viewings, 3 change history, 4 cooperation.
    explicit HouseDetailFirstPageWidget(QWidget *parent = nullptr, int initialTab = 1);
    ~HouseDetailFirstPageWidget() override;

    // house: the listing; houseType 0 sale, 1 rent; keepTabs true leaves the
    // lower tabs where they are (a reload of the same listing).
    void setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &house, int houseType, bool keepTabs);
    void hideNavigationButtons();

    // The warning that forbids leaving the listing now, or empty when the
    // user may page or close: rights 30 (public) and 33 (private listing)
    // ask a follow-up of a non-manager who revealed hidden details.
    QString followUpRefusal() const;
    // What the window does when it moves to another listing.
    void clearFollowFlags()
    {
        followAdded = false;
        detailViewed = false;
    }

    const HouseMessage_DataSqlTable::HouseMessageData &currentHouse() const { return house; }
    QWidget *lowerTab(int kind) const;

    bool followAdded = false;
    bool detailViewed = false;

public slots:
    void switchPage(int kind);
    void followSuccessDeal();
    void setXieZuoData(HouseMessage_DataSqlTable::XieZuoItemData add, HouseMessage_DataSqlTable::XieZuoItemData modify,
                       HouseMessage_DataSqlTable::XieZuoItemData weituo, HouseMessage_DataSqlTable::XieZuoItemData shikan,
                       HouseMessage_DataSqlTable::XieZuoItemData key, HouseMessage_DataSqlTable::XieZuoItemData daili,
                       HouseMessage_DataSqlTable::XieZuoItemData chenjiao, int rate);
    void collocteHouse();
    void showHouseMap();
    void fenPeiClick();
    void downloadPhotosVideoNum();
    void dealPhotosVideo(QJsonValue value);
    void hiddenLinkPeopleMessage();
    void watchTongJi(int itemtype);
    void changeToPublicHouse();
    void showRoomMsg();
    void hideRoomMsg();
    void showFloorMsg();
    void hideFloorMsg();
    void showLinkPeople();

signals:
    void goToPhoto();
    void houseEdit();
    void lastHouse();
    void nextHouse();
    void fenPei();
    void refreshData();

private:
    void bindForm();
    void setSaleMessage();
    void setRentMessage();
    void setCommonCells();
    void setPublicButton();
    void setTags(const QStringList &tags);
    void setCollectState();
    void handTabsTheListing();
    QList<QVariantMap> visibleContacts() const;
    void setPhotoVideoText(int photos, int videos);
    bool contactsThroughCallService() const;

    Ui::HouseDetailFirstPageWidget *ui = nullptr;
    HouseMessage_DataSqlTable::HouseMessageData house;
    int houseType = 0;
    bool collecting = false;
    QList<QLabel *> tagLabels;
    TagChipRow *tagRow = nullptr;
    QList<YingHaoListItemView *> linkPeopleViews;

    RecordId countedHouseId;   // the listing whose photo counts are shown
    QPointer<CustomerFollowHistoryWidget> followTab;
    QPointer<HouseBookDetailTakeLookHistoryWidget> viewingTab;
    QPointer<HouseBookDetailModifyHistoryWidget> modifyTab;
    QPointer<HouseBookDetailSeperateWidget> rolesTab;

    QLabel *nameLabel = nullptr;
    QPushButton *pushButton_look_room = nullptr;
    QPushButton *collectButton = nullptr;
    QPushButton *editPushButton = nullptr;
    QLabel *adressLabel = nullptr;
    QPushButton *mapButton = nullptr;
    QList<OmitLabel *> cells;           // contentLabel_1 … contentLabel_22, index = number - 1
    QPushButton *pushButton_fenPei = nullptr;
    QPushButton *pushButton_public = nullptr;
    QPushButton *pushButton_look_floor = nullptr;
    QStackedWidget *stackedWidget_keys = nullptr;
    QList<XieZuoItemView *> badges;
    QLabel *label_rate = nullptr;
    ImageShowLabel *label_photo_video = nullptr;
    QWidget *widget_tag = nullptr;
    QGridLayout *gridLayout_tag = nullptr;
    QStackedWidget *stackedWidget_phone = nullptr;
    QLabel *contactLabel = nullptr;
    QPushButton *hiddenPeoplepushButton = nullptr;
    QWidget *page_hiddenNumber = nullptr;
    QVBoxLayout *verticalLayout_hiddenNumber = nullptr;
    QTextEdit *remarkLabel = nullptr;
    QPushButton *lastPushButton = nullptr;
    QPushButton *nextPushButton = nullptr;
    QList<QPushButton *> navButtons;    // btn_1 … btn_4
    QStackedWidget *stackedWidget = nullptr;
};
