#pragma once

#include "widgets/lists/StaffManagerList_Model.h"

#include <QWidget>

#include <memory>

namespace Ui {
class RingletSafePhoneSetListItemView;
}

// One staff member in the protected-number manager: the bound number, name,
// store, sign-in phone and one button that binds a number (to a member who
// joined the service) or unbinds it. The manager makes the requests.
class RingletSafePhoneSetListItemView : public QWidget
{
    Q_OBJECT

public:
    explicit RingletSafePhoneSetListItemView(QWidget *parent = nullptr);
    ~RingletSafePhoneSetListItemView() override;

    void setData(const StaffManagerList_Model::ListData &data);
    const StaffManagerList_Model::ListData &data() const { return row; }

public slots:
    void bindYinClick();

signals:
    void openYinhao();
    void closeYinHao();

private:
    std::unique_ptr<Ui::RingletSafePhoneSetListItemView> ui;
    StaffManagerList_Model::ListData row;
};
