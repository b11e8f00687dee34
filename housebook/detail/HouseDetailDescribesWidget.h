#pragma once

#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonValue>
#include <QList>
#include <QWidget>

#include <array>
#include <memory>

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

namespace Ui {
class HouseDetailDescribesWidget;
}

// The description page of the listing detail: title, address, price, key
// facts, tags, description text and pictures with the cover, the estate map,
// evaluations and history on the right, and on top the publishing row that
// puts the listing on the agency's channels.
class HouseDetailDescribesWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HouseDetailDescribesWidget(QWidget *parent = nullptr);
    ~HouseDetailDescribesWidget() override;

    void setHouseData(const HouseMessage_DataSqlTable::HouseMessageData &house);
    void hideTurnButtons();

    const HouseMessage_DataSqlTable::HouseMessageData &house() const { return houseData; }
    QCheckBox *channelBox(int code) const;   // 1 微店, 2 微官网, 3 看房机, 0 58安选
    QLabel *tagLabel(int i) const { return tagLabels.value(i); }
    int tagCount() const { return tagLabels.size(); }
    QString factText(int i) const;           // 1 to 10
    QList<QWidget *> thumbnails() const { return photoItems; }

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
    // Other pages of the user that show site listings reload on this.
    void tellSiteListingsChanged();
    // Open once the channels of the listing shown arrived readable.
    LoadGate *channels = nullptr;
    bool mayEvaluate() const;

    std::unique_ptr<Ui::HouseDetailDescribesWidget> ui;
    HouseMessage_DataSqlTable::HouseMessageData houseData;
    std::array<OmitLabel *, 10> contentLabels = {};
    QList<QLabel *> tagLabels;
    TagChipRow *tagRow = nullptr;
    QList<QWidget *> photoItems;
    HouseBookDescribeEvaluateWidget *evaluatePage = nullptr;
    QWidget *historyPage = nullptr;
};
