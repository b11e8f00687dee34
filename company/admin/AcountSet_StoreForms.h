#pragma once

#include "core/RecordId.h"

#include "company/admin/GuanLiQuYuList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class AcountSet_AddStoreWidget;
class AcountSet_StoreMessageEditWidget;
}
class CustomComboBox;
class LoadGate;

// The store forms' management-area box: "请选择" and the company's areas,
// reloaded when the area list opened from the form adds, renames or deletes
// one.
class StoreAreaChoice : public QObject
{
    Q_OBJECT

public:
    StoreAreaChoice(QWidget *form, CustomComboBox *box);

    void download();
    // Shows the store's own area, when one of that name is among the areas:
    // shown, but not chosen, so that saving leaves it as stored.
    void showName(const QString &name);
    // The chosen area's id; 0 for "请选择", none, or the store's own area
    // as shown.
    RecordId chosenId() const;
    void openAreaList();

signals:
    void loaded();

private:
    void fill(const QJsonValue &value);

    QWidget *m_form;
    CustomComboBox *m_box;
    QList<GuanLiQuYuList_Model::ItemData> m_areas;
    QString m_shownName;
    RecordId m_shownId;
};

// Adds a store: name, address and, when chosen, its management area.
class AcountSet_AddStoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AcountSet_AddStoreWidget(QWidget *parent = nullptr);
    ~AcountSet_AddStoreWidget() override;

signals:
    void addStoreSuccess();

public slots:
    void dealAddStore();
    void modifyArea();
    void downloadMgrAreaData();

private:
    std::unique_ptr<Ui::AcountSet_AddStoreWidget> ui;
    StoreAreaChoice *m_areas;
    bool m_sending = false;
};

// Edits a store: name, address, area, and its manager chosen among the
// store's staff with the manager's phone.
class AcountSet_StoreMessageEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AcountSet_StoreMessageEditWidget(QWidget *parent = nullptr);
    ~AcountSet_StoreMessageEditWidget() override;

    void loadStore(const QString &name, const QString &address, const QString &manager, const QString &phone,
                   const QString &areaName, RecordId id);

signals:
    void modifySuccess();

public slots:
    void sureBtnClick();
    void dealStaffListData(QJsonValue resultValue);
    void deal_comboxChoose(int index);
    void modifyArea();
    void downloadMgrAreaData();

private:
    void showManager();
    void openWhenLoaded();

    std::unique_ptr<Ui::AcountSet_StoreMessageEditWidget> ui;
    StoreAreaChoice *m_areas;
    RecordId m_storeId;
    QString m_areaName;
    QString m_manager;
    QString m_managerPhone;
    int m_storedManagerIndex = -1;
    QList<QVariantMap> m_staffList;
    LoadGate *m_gate;
    bool m_staffLoaded = false;
    bool m_areasLoaded = false;
    bool m_sending = false;
};
