#pragma once

#include "CompanyBuyAppList_Model.h"

#include <QWidget>

#include <memory>

class CustomComboBox;

namespace Ui {
class CloudHousePurchaseConfigWidget;
}

// The choice of one package of an app: its order description, its period
// and its price; "确认" hands the package back.
class CloudHousePurchaseConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CloudHousePurchaseConfigWidget(QWidget *parent = nullptr);
    ~CloudHousePurchaseConfigWidget() override;

    void setPackData(const QList<CompanyBuyAppList_Model::PackItem> &packs,
                     const CompanyBuyAppList_Model::PackItem &chosen);
    // The period a unit word names ("年" gives "一年").
    static QString periodText(const QString &unit);
    // Fills a package box with the titles and selects the last package of
    // the chosen one's id (the first when none has it).
    static void fillPackBox(CustomComboBox *box, const QList<CompanyBuyAppList_Model::PackItem> &packs,
                            const CompanyBuyAppList_Model::PackItem &chosen);

signals:
    void chooseConfig(CompanyBuyAppList_Model::PackItem item);

public slots:
    void calcuatePrice();
    void submitClick();

private:
    std::unique_ptr<Ui::CloudHousePurchaseConfigWidget> ui;
    QList<CompanyBuyAppList_Model::PackItem> packList;
};
