#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class OmitLabel;
class QCheckBox;
class QLabel;
class QVBoxLayout;

// One customer of the day-work viewing chooser: checked, it lists the
// houses of the customer's viewings as further check boxes.
class DayWorkCustomerTakeLookChooseItemView : public QWidget
{
    Q_OBJECT

public:
    explicit DayWorkCustomerTakeLookChooseItemView(QWidget *parent = nullptr);
    ~DayWorkCustomerTakeLookChooseItemView() override;

    // title is rich text made by the page (escaped there).
    void setData(RecordId id, const QString &title, const QString &des, const QList<QVariantMap> &chosenHouses, bool chosen);
    // What a press on the row does: ticks it, or unticks it.
    void toggle();
    QCheckBox *checkBox = nullptr;
    QList<QCheckBox *> houseBoxes() const { return boxes; }
    QList<QVariantMap> chosenHouses() const { return chosen; }

signals:
    void chooseID(RecordId id, QList<QVariantMap> houses);
    void removeID(RecordId id);
    void valueChange(RecordId id, QList<QVariantMap> houses);
    void clickItem();
    void housesShown();

public slots:
    void download_customerTakeLook();
    void dealTakeLookList(const QJsonValue &value);
    void showTakeLookHouse(bool show);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void checkChanged(int state);

    QList<QVariantMap> viewed;
    QList<QCheckBox *> boxes;
    RecordId customerId;
    QList<QVariantMap> chosen;
    QLabel *label_title = nullptr;
    OmitLabel *label_des = nullptr;
    QWidget *widget_house = nullptr;
    QVBoxLayout *verticalLayout_house = nullptr;
};
