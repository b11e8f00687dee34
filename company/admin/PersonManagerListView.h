#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include "widgets/lists/StaffManagerList_Model.h"

#include <memory>

namespace Ui {
class PersonManagerListView;
}

// One staff row: its job box and the operations its state allows. The
// administrator's row offers none.
class PersonManagerListView : public QWidget
{
    Q_OBJECT

public:
    explicit PersonManagerListView(QWidget *parent = nullptr);
    ~PersonManagerListView() override;

    void setStaffData(const StaffManagerList_Model::ListData &staff);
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

    std::unique_ptr<Ui::PersonManagerListView> ui;
    StaffManagerList_Model::ListData m_staff;
    QList<QVariantMap> m_jobs;
    bool m_sending = false;
};
