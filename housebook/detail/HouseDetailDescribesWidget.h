#pragma once

#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonValue>
#include <QList>
#include <QWidget>

class LoadGate;
class TagChipRow;
class HouseBookDescribeEvaluateWidget;
class ImageShowLabel;
class OmitLabel;
class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class ShowAdsWidget;

// The description page of the listing detail: title, address, price, key
// facts, tags, description text and pictures with the cover, the estate map,
// evaluations and history on the right, and on top the publishing row that
// puts the listing on the agency's channels.
class HouseDetailDescribesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseDetailDescribesWidget(QWidget *parent = nullptr);

    void setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &house);
    void hideTurnButtons();

    const HouseMessage_DataSqlTable::HouseMessageData &house() const { return houseData; }
    QCheckBox *channelBox(int code) const;   // 1 微店, 2 微官网, 3 看房机, 0 58安选
    QLabel *tagLabel(int i) const { return tagLabels.value(i); }
    int tagCount() const { return tagLabels.size(); }
    QString factText(int i) const;           // 1 to 10
    QList<QWidget *> thumbnails() const { return photoItems; }
    // The script call that hands the estate's building tree to the map page.
    static QString mapScript(const QString &treeJson);
    // The estate's buildings as the map page takes them.
    static QString buildingTree(const QVariantMap &estate);

signals:
    void lastHouse();
    void nextHouse();
    void refreshData();

public slots:
    void editClick();
    void showHouseTag(const QStringList &houseTagList);
    void showBigPhoto(int index);
    void showHouseMap();
    void noDataClick(const QString &txt);
    void seeQuanJin();
    void corverPhoto(int index);
    bool judgeEditAuth();

    void downloadTongBuData();
    void dealTongBuData(const QJsonValue &value);
    void submitCheck(int type);
    void pushHouse(int type, int faburen = -1);
    void showTwoCode(const QString &url);
    void download_previewPhoto();
    void addAnxuanHouse();

private:
    void setSidePage(int page);
    // Open once the channels of the listing shown arrived readable.
    LoadGate *channels = nullptr;
    bool mayEvaluate() const;

    HouseMessage_DataSqlTable::HouseMessageData houseData;
    QCheckBox *checkBox_anxuan = nullptr;
    QCheckBox *checkBox_microStore = nullptr;
    QCheckBox *checkBox_microWebsite = nullptr;
    QCheckBox *checkBox_watchMachine = nullptr;
    QPushButton *pushButton_twoCode_title = nullptr;
    QPushButton *pushButton_twoCode = nullptr;
    QLabel *label_name = nullptr;
    QPushButton *pushButton_edit = nullptr;
    QLabel *label_address = nullptr;
    QPushButton *pushButton_map = nullptr;
    QLabel *label_price = nullptr;
    QLabel *label_huType = nullptr;
    QLabel *label_size = nullptr;
    OmitLabel *contentLabels[10] = {};
    QWidget *widget_tag = nullptr;
    QGridLayout *gridLayout_tag = nullptr;
    QList<QLabel *> tagLabels;
    TagChipRow *tagRow = nullptr;
    ImageShowLabel *label_describe = nullptr;
    ShowAdsWidget *widget_photos = nullptr;
    QList<QWidget *> photoItems;
    QWidget *widget_vr = nullptr;
    OmitLabel *label_vr = nullptr;
    QPushButton *lastPushButton = nullptr;
    QPushButton *nextPushButton = nullptr;
    QPushButton *btn_1 = nullptr;
    QPushButton *btn_2 = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    HouseBookDescribeEvaluateWidget *evaluatePage = nullptr;
    QWidget *historyPage = nullptr;
};
