#pragma once

#include "core/RecordId.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class PersonManager_AddPeopleWidget;
}

// The add-staff form: name, mobile number, job and store; the server sends
// the new member an invitation text message.
class PersonManager_AddPeopleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PersonManager_AddPeopleWidget(QWidget *parent = nullptr);
    ~PersonManager_AddPeopleWidget() override;

    void setChoiceLists(const QList<QVariantMap> &stores, const QList<QVariantMap> &jobs);

signals:
    // After the success tip has closed.
    void addsuccess();

public slots:
    void addStaff();

private:
    std::unique_ptr<Ui::PersonManager_AddPeopleWidget> ui;
    QList<QVariantMap> m_stores;
    QList<QVariantMap> m_jobs;
    RecordId m_jobId;
    RecordId m_storeId;
    bool m_sending = false;
};
