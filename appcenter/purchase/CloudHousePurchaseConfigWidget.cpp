/*
 * Shows the packages of an app in a combo box, with the description, period and price of the
 * selected one, and emits that package on submit. The box and packList are filled in the same
 * order, so the box's index is what ties a title to its package.
 */
#include "CloudHousePurchaseConfigWidget.h"
#include "ui_CloudHousePurchaseConfigWidget.h"

#include "core/Money.h"
#include "widgets/controls/CustomComboBox.h"

CloudHousePurchaseConfigWidget::CloudHousePurchaseConfigWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CloudHousePurchaseConfigWidget>())
{
    ui->setupUi(this);
    connect(ui->comboBox_config, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CloudHousePurchaseConfigWidget::calcuatePrice);
    connect(ui->submitButton, &QPushButton::clicked, this, &CloudHousePurchaseConfigWidget::submitClick);
}

CloudHousePurchaseConfigWidget::~CloudHousePurchaseConfigWidget() = default;

QString CloudHousePurchaseConfigWidget::periodText(const QString &unit)
{
    if (unit == QStringLiteral("年"))
        return QStringLiteral("一年");
    if (unit == QStringLiteral("半年"))
        return QStringLiteral("半年");
    if (unit == QStringLiteral("季"))
        return QStringLiteral("一季度");
    if (unit == QStringLiteral("月"))
        return QStringLiteral("一个月");
    if (unit == QStringLiteral("买断"))
        return QStringLiteral("一次性买断");
    return unit;
}

void CloudHousePurchaseConfigWidget::fillPackBox(CustomComboBox *box, const QList<CompanyBuyAppList_Model::PackItem> &packs,
                                                 const CompanyBuyAppList_Model::PackItem &chosen)
{
    // Starts at 0 so that the first package is selected when no code matches.
    int selected = 0;
    QStringList titles;
    for (int i = 0; i < packs.size(); ++i) {
        titles << packs.at(i).title;
        if (packs.at(i).packCode == chosen.packCode)
            selected = i;
    }
    // Clearing and refilling moves the current index and so fires currentIndexChanged while the
    // box is being filled; a connected slot must cope with -1.
    box->clear();
    box->addItems(titles);
    box->setComboItemHeight(30);
    if (!titles.isEmpty())
        box->setCurrentIndex(selected);
}

void CloudHousePurchaseConfigWidget::setPackData(const QList<CompanyBuyAppList_Model::PackItem> &packs,
                                                 const CompanyBuyAppList_Model::PackItem &chosen)
{
    // Kept before the box is filled, since the index changes made by fillPackBox run
    // calcuatePrice, which would otherwise look the new index up in the old list.
    packList = packs;
    fillPackBox(ui->comboBox_config, packs, chosen);
}

void CloudHousePurchaseConfigWidget::calcuatePrice()
{
    const int index = ui->comboBox_config->currentIndex();
    // The index is -1 while the box is empty; the labels then stay as they are.
    if (index < 0 || index >= packList.size())
        return;
    const CompanyBuyAppList_Model::PackItem &pack = packList.at(index);
    ui->textBrowser->setHtml(pack.describe);
    ui->label_unit->setText(periodText(pack.unit));
    ui->label_price->setText(QStringLiteral("¥ %1").arg(money::shortText(pack.priceCents)));
}

void CloudHousePurchaseConfigWidget::submitClick()
{
    const int index = ui->comboBox_config->currentIndex();
    if (index < 0 || index >= packList.size())
        return;
    emit chooseConfig(packList.at(index));
}
