#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include "core/StaffRights.h"
#include "widgets/lists/StaffManagerList_Model.h"

#include <memory>

namespace Ui {
class PersonManagerListView;
}

// One staff row: its job box and the operations its state allows, as far as
// the user's right on staff accounts covers the member's store (the rule the
// server keeps too). The job box offers only jobs no wider than the user's
// own, and only for a member whose job is no wider either, never on his own
// row. The administrator's row offers none; a row the user may not change
// keeps its boxes disabled, their tooltip saying why.
class PersonManagerListView : public QWidget
{
    Q_OBJECT

public:
    explicit PersonManagerListView(QWidget *parent = nullptr);
    ~PersonManagerListView() override;

    void setStaffData(const StaffManagerList_Model::ListData &staff);
    const StaffManagerList_Model::ListData &staffData() const { return m_staff; }
    // The entries of the operations box, in order.
    QStringList operations() const;

signals:
    void refreshList();

public slots:
    void operateClick(const QString &text);
    void lockBtnClick(int type, int status);
    void jobChange(int index);
    void changeBtnDeal();
    void deleteBtnDeal();

private:
    // The job box shows the job of the record, not the last pick.
    void showRecordedJob();

    // The warning for an operation the row's state refuses, or empty.
    QString refusal(bool needsJoined) const;
    staffrights::Member member() const;

    std::unique_ptr<Ui::PersonManagerListView> ui;
    StaffManagerList_Model::ListData m_staff;
    // The jobs the box offers: those the user may give.
    QList<QVariantMap> m_jobs;
    staffrights::Actor m_actor;
    bool m_sending = false;
};
