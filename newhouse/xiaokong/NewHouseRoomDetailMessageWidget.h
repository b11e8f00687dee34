#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QWidget>

#include <memory>

class CustomMenuView;
class QLabel;

namespace Ui {
class NewHouseRoomDetailMessageWidget;
}

// One room of the sales control in detail: its title, its sales state and
// the house type given to it.
class NewHouseRoomDetail_Model : public QObject
{
    Q_OBJECT

public:
    struct HuXingData
    {
        int id = 0;   // 0 or less: the room has no house type
        int ldid = 0;
        QString nhname;
        QString photos;
        QString hdphotos;
        QString title;
        QString state;
        QString chaoxiang;
        QString jushi;
        QString mianji;
        QString ckjia;   // reference total price, in ten thousands
        QString jiedu;
        QStringList tags;
        QString time;
    };

    struct DetailData
    {
        QString roomtitle;
        QString roomstate;
        HuXingData huxing;
    };

    static DetailData fromJson(const QJsonValue &value);

private:
    NewHouseRoomDetail_Model() = default;
};

// The side panel of the sales control: the chosen room's state badge, the
// tags and figures of its house type with the floor-plan picture, and the
// menu of room operations, which it hands to the page as text.
class NewHouseRoomDetailMessageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseRoomDetailMessageWidget(QWidget *parent = nullptr);
    ~NewHouseRoomDetailMessageWidget() override;

    void setRoomAndLoad(int unit, int room);
    void reload();
    void showTags(const QString &joined);

    const NewHouseRoomDetail_Model::DetailData &shownDetail() const { return detail; }
    int shownUnitId() const { return unitId; }
    int shownRoomId() const { return roomId; }
    const QList<QLabel *> &tags() const { return tagLabels; }
    Ui::NewHouseRoomDetailMessageWidget *form() const { return ui.get(); }

signals:
    void btnClick(QString text);

public slots:
    void downloadData();
    void dealDetailData(QJsonValue value);
    void showMenu();
    void watchPhoto();

private:
    void clearTags();

    std::unique_ptr<Ui::NewHouseRoomDetailMessageWidget> ui;
    CustomMenuView *menu = nullptr;
    QStringList menuEntries;
    int unitId = 0;
    int roomId = 0;
    NewHouseRoomDetail_Model::DetailData detail;
    QList<QLabel *> tagLabels;
    quint64 request = 0;   // the newest room request; replies of rooms chosen before are dropped
};
