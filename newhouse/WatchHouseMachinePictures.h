#pragma once

#include "core/RecordId.h"
#include "widgets/pickers/NewHouseList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QVariantMap>
#include <QWidget>

class CustomComboBox;
class ImageShowLabel;
class LatestRequest;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressIndicator;
class QPushButton;
class ScrollListWidget;

// The company's new-house projects by name, searched on the server as the
// user types; a newer search drops the answer to the one before. A click,
// reports the project.
class NewHouseChooseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit NewHouseChooseWidget(QWidget *parent = nullptr);
    QList<NewHouseList_Model::ListData> rows() const { return m_rows; }

signals:
    void chooseNewHouse(NewHouseList_Model::ListData model);

public slots:
    void downloadNewHouse(QString text);
    void deal_newHouseData(QJsonValue value);
    void showNewHouseList();

private:
    QList<NewHouseList_Model::ListData> m_rows;
    LatestRequest *m_request = nullptr;
    QLineEdit *lineEdit = nullptr;
    ScrollListWidget *contentScrollView = nullptr;
};

// One machine's pictures: its name and the pictures as tiles in four
// columns; a tile's menu offers "删除".
class WatchHouseMachinePhotoItemView : public QWidget
{
    Q_OBJECT

public:
    explicit WatchHouseMachinePhotoItemView(QWidget *parent = nullptr);
    void setData(const QVariantMap &group);

signals:
    void clickItem(QVariantMap map);
    void deleteItem(QVariantMap map);

public slots:
    void clickItem_slots(QVariantMap map);
    void deleteItem_slots(QVariantMap map);

private:
    QLabel *label_title = nullptr;
    QGridLayout *gridLayout_photos = nullptr;
};

// The pictures of the machines, one group per machine, with a machine
// filter and the add button. kind 0: carousel pictures, 1: home-page
// pictures. Deleting a picture asks first.
class WatchHouseMachinePictureListWidget : public QWidget
{
    Q_OBJECT

public:
    WatchHouseMachinePictureListWidget(QWidget *parent, int kind);
    RecordId machineId() const { return m_kid; }
    QList<QVariantMap> groups() const { return m_groups; }

public slots:
    void download_allMachina();
    void deal_allMachineData(QJsonValue result_value);
    void activedIndex(int index);
    void download_data();
    void dealDataList(QJsonValue result_value);
    void showListView();
    void deletePhoto(QVariantMap map);
    void clickItem(QVariantMap map);
    void addPhotos();

private:
    int m_kind = 0;
    RecordId m_kid;
    QList<QVariantMap> m_machines;
    QList<QVariantMap> m_groups;
    CustomComboBox *comboBox_machine = nullptr;
    ScrollListWidget *listView = nullptr;
};

class WatchHouseMachineScrollPhotoListWidget : public WatchHouseMachinePictureListWidget
{
    Q_OBJECT
public:
    explicit WatchHouseMachineScrollPhotoListWidget(QWidget *parent = nullptr);
};

class WatchHouseMachineHomePageListWidget : public WatchHouseMachinePictureListWidget
{
    Q_OBJECT
public:
    explicit WatchHouseMachineHomePageListWidget(QWidget *parent = nullptr);
};

// Adds one picture to a bound machine: the picture is picked and turned
// into a normal and an HD copy on a worker thread (the editor stays usable
// and may close meanwhile), both copies are uploaded on submit, then the
// add request goes out. kind 0: carousel picture, 1: home-page picture
// linked to a project.
class WatchHouseMachineAddPhotoWidget : public QWidget
{
    Q_OBJECT

public:
    WatchHouseMachineAddPhotoWidget(QWidget *parent, int kind);
    ~WatchHouseMachineAddPhotoWidget() override;

    // The picked file, as choosePhoto() takes it from the file dialog.
    void takePhoto(const QString &file);
    bool processing() const { return m_processing; }
    QString normalCopy() const { return m_normal; }
    QString hdCopy() const { return m_hd; }
    RecordId machineId() const { return m_kid; }
    RecordId projectId() const { return m_itemId; }

signals:
    void noDeviceBlind();
    void addSuccess();

public slots:
    void download_allMachina();
    void deal_allMachineData(QJsonValue result_value);
    void activedIndex(int index);
    void choosePhoto();
    void chooseNewHouse();
    void submitData();
    void realSubmitData();
    // With a field, the keyboard goes there when the warning closes.
    void showAlert(QString txt, QWidget *field = nullptr);

private:
    void compressionDone(const QString &address, const QVariant &value);

    int m_kind = 0;
    QList<QVariantMap> m_machines;
    RecordId m_kid;
    QString m_normal;
    QString m_hd;
    bool m_processing = false;
    bool m_submitting = false;
    int m_pick = 0;          // which pick the running compressions belong to
    int m_pending = 0;       // compressions of that pick still running
    QString m_pickNormal;
    QString m_pickHd;
    RecordId m_itemId;
    QList<QPointer<QThread>> m_threads;
    QPointer<QProgressIndicator> m_photoBusy;
    QPointer<QProgressIndicator> m_submitBusy;
    QWidget *widget_photo = nullptr;
    ImageShowLabel *label_photo = nullptr;
    CustomComboBox *comboBox_machine = nullptr;
    QPushButton *pushButton_newHouse = nullptr;
    QPushButton *pushButton_submit = nullptr;
};

class WatchHouseMachineAddScrollPhotoWidget : public WatchHouseMachineAddPhotoWidget
{
    Q_OBJECT
public:
    explicit WatchHouseMachineAddScrollPhotoWidget(QWidget *parent = nullptr);
};

class WatchHouseMachineAddHomePagePhotoWidget : public WatchHouseMachineAddPhotoWidget
{
    Q_OBJECT
public:
    explicit WatchHouseMachineAddHomePagePhotoWidget(QWidget *parent = nullptr);
};
