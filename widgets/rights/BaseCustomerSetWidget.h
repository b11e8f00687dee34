#pragma once

#include <QJsonValue>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class LoadGate;
class QPushButton;
class SortWidget;

namespace Ui {
class BaseCustomerSetWidget;
}

// The customer book's base settings: which customer categories are shown
// and in which order, and which columns the customer list shows, each a
// grid of check cells dragged to sort. It loads its own settings
// (app/getclientbookbconfig) and saves them with app/clientbookbconfig;
// "取消" and a save emit closeWidget(), a save then setSuccess().
class BaseCustomerSetWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BaseCustomerSetWidget(QWidget *parent = nullptr);
    ~BaseCustomerSetWidget() override;

    SortWidget *categoryGrid() const;
    SortWidget *columnGrid() const;
    QPushButton *applyButton() const;
    // The settings are the company's: a user who may not change them sees
    // them without the means to (grids locked, no "应用").
    void setEditable(bool editable);

signals:
    void closeWidget();
    void setSuccess();

public slots:
    void downloadData();
    void deal_data(QJsonValue value);
    void sureButtonClick();

private:
    static QList<QVariantMap> itemsOf(const QJsonValue &value);
    static QString textOf(const QList<QVariantMap> &items);

    std::unique_ptr<Ui::BaseCustomerSetWidget> ui;
    LoadGate *gate = nullptr;
};
