#pragma once

#include "DayWorkPeople.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

namespace Ui {
class AddManagerDayWorkWidget;
}

// The manager's daily report: five texts (morning, afternoon, today's
// summary, problems and suggestions, tomorrow's plan), the approvers and the
// copy recipients; sent to app/nissinadd as a report of type 1.
class AddManagerDayWorkWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AddManagerDayWorkWidget(QWidget *parent = nullptr);
    ~AddManagerDayWorkWidget() override;

    QList<QVariantMap> approvers() const { return people.approvers; }
    QList<QVariantMap> copies() const { return people.copies; }

signals:
    void addDayWorkSuccess();

public slots:
    void defalutValueSet();
    void chooseReviewPeople() { choosePeople(1); }
    void chooseCopyPeople() { choosePeople(2); }
    void choosePeople(int type);
    void submitClick();
    void submitSuccess();

private:
    std::unique_ptr<Ui::AddManagerDayWorkWidget> ui;
    daywork::PeopleChoice people;
    bool m_sending = false;
};
