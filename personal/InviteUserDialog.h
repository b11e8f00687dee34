#pragma once

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class LatestRequest;

namespace Ui {
class InviteUserDialog;
}

// The invite tab of the invitation page: the city (province from a fixed
// list, its cities from the server), how the person is addressed and their
// mobile number, the offer ticked, then "报备信息" posts the invitation. The
// checks run in a fixed order and the first that fails is told. Only the
// newest city request's answer fills the city box.
class InviteUserDialog : public QWidget
{
    Q_OBJECT

public:
    explicit InviteUserDialog(QWidget *parent = nullptr);
    ~InviteUserDialog() override;

    int provinceCode() const { return province; }
    QList<QVariantMap> cities() const { return cityList; }

public slots:
    void deal_cityList(QJsonValue resultValue);
    void choose_provice(int index);
    void deal_sureButtonClick();

private:
    void downloadCityList();

    std::unique_ptr<Ui::InviteUserDialog> ui;
    int province = 1;
    QList<QVariantMap> cityList;
    LatestRequest *cityRequest = nullptr;
    bool sending = false;
};
