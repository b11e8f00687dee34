#pragma once

#include "widgets/lists/StaffManagerList_Model.h"

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class PersonChangeNewStoreWidget;
class PersonDeleteWidget;
}

// Moves a staff member to another store; a colleague of the old store takes
// over his listings.
class PersonChangeNewStoreWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PersonChangeNewStoreWidget(QWidget *parent = nullptr);
    ~PersonChangeNewStoreWidget() override;

    void setStaffData(const StaffManagerList_Model::ListData &staff);
    QList<QVariantMap> colleagues() const { return m_colleagues; }
    QList<QVariantMap> stores() const { return m_stores; }

signals:
    void changeStoreSuccess();

public slots:
    void changeStore();

private:
    std::unique_ptr<Ui::PersonChangeNewStoreWidget> ui;
    StaffManagerList_Model::ListData m_staff;
    QList<QVariantMap> m_colleagues;
    QList<QVariantMap> m_stores;
    bool m_sending = false;
};

// Deletes a staff member once his listings go to a colleague and his
// customers to the store's pool, the company's, or a named colleague.
class PersonDeleteWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PersonDeleteWidget(QWidget *parent = nullptr);
    ~PersonDeleteWidget() override;

    void setStaffData(const StaffManagerList_Model::ListData &staff);
    QList<QVariantMap> colleagues() const { return m_colleagues; }

signals:
    void deleteStaffSuccess();

public slots:
    void deleteStaff();
    void chooseGiveHouseToPerson(int index);
    void chooseGiveCustomerToPerson(int index);
    void chooseZhiDingRen();

private:
    std::unique_ptr<Ui::PersonDeleteWidget> ui;
    StaffManagerList_Model::ListData m_staff;
    QList<QVariantMap> m_colleagues;
    int m_houseChoice = -1;
    int m_customerChoice = -1;
    bool m_sending = false;
};
