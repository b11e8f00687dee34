#pragma once

#include "CompanyBuyAppList_Model.h"

#include <QWidget>

class CustomComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QTextBrowser;

// The choice of one package of an app: its order description, its period
// and its price; "确认" hands the package back.
class CloudHousePurchaseConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CloudHousePurchaseConfigWidget(QWidget *parent = nullptr);

    void setPackData(const QList<CompanyBuyAppList_Model::PackItem> &packs,
                     const CompanyBuyAppList_Model::PackItem &chosen);
    // The period a unit word names ("年" gives "一年").
    static QString periodText(const QString &unit);

signals:
    void chooseConfig(CompanyBuyAppList_Model::PackItem item);

public slots:
    virtual void comboboxIndex(int index);
    virtual void submitClick();

protected:
    QFormLayout *form = nullptr;
    CustomComboBox *comboBox_config = nullptr;
    QTextBrowser *textBrowser_des = nullptr;
    QLabel *label_unit = nullptr;
    QLabel *label_price = nullptr;
    QPushButton *pushButton_sure = nullptr;
    QList<CompanyBuyAppList_Model::PackItem> packList;
};
