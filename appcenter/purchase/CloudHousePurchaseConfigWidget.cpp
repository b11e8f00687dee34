#include "CloudHousePurchaseConfigWidget.h"

#include "core/Money.h"
#include "widgets/controls/CustomComboBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

CloudHousePurchaseConfigWidget::CloudHousePurchaseConfigWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CloudHousePurchaseConfigWidget"));
    resize(600, 425);
    setStyleSheet(QStringLiteral("QWidget{background-color: rgb(255, 255, 255);font:14px \"微软雅黑\";"
                                 "color: rgb(60, 60, 60);}\n#label_price{color: rgb(241, 80, 68);font-weight:bold;}\n"
                                 "#pushButton_sure{background-color: rgb(12, 145, 235);color: white;border-radius:18px;"
                                 "font:16px \"微软雅黑\";}\n#textBrowser_des{border:1px solid rgb(221,221,221);}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(35, 20, 35, 25);
    form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setSpacing(12);
    comboBox_config = new CustomComboBox(this);
    comboBox_config->setObjectName(QStringLiteral("comboBox_config"));
    comboBox_config->setMinimumWidth(220);
    form->addRow(QStringLiteral("选择配置："), comboBox_config);
    textBrowser_des = new QTextBrowser(this);
    textBrowser_des->setObjectName(QStringLiteral("textBrowser_des"));
    // The server's order description is markup, but its links stay put.
    textBrowser_des->setOpenLinks(false);
    textBrowser_des->setMaximumHeight(140);
    form->addRow(QStringLiteral("订单说明："), textBrowser_des);
    label_unit = new QLabel(this);
    label_unit->setObjectName(QStringLiteral("label_unit"));
    form->addRow(QStringLiteral("时长："), label_unit);
    label_price = new QLabel(QStringLiteral("¥ 0"), this);
    label_price->setObjectName(QStringLiteral("label_price"));
    form->addRow(QStringLiteral("价格："), label_price);
    column->addLayout(form);
    column->addStretch(1);
    pushButton_sure = new QPushButton(QStringLiteral("确认"), this);
    pushButton_sure->setObjectName(QStringLiteral("pushButton_sure"));
    pushButton_sure->setFixedSize(210, 38);
    pushButton_sure->setCursor(Qt::PointingHandCursor);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(pushButton_sure);
    bottom->addStretch(1);
    column->addLayout(bottom);
    connect(comboBox_config, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CloudHousePurchaseConfigWidget::comboboxIndex);
    connect(pushButton_sure, &QPushButton::clicked, this, &CloudHousePurchaseConfigWidget::submitClick);
}

QString CloudHousePurchaseConfigWidget::periodText(const QString &unit)
{
    if (unit == QLatin1String("年"))
        return QStringLiteral("一年");
    if (unit == QLatin1String("半年"))
        return QStringLiteral("半年");
    if (unit == QLatin1String("季"))
        return QStringLiteral("一季度");
    if (unit == QLatin1String("月"))
        return QStringLiteral("一个月");
    if (unit == QLatin1String("买断"))
        return QStringLiteral("一次性买断");
    return unit;
}

void CloudHousePurchaseConfigWidget::setPackData(const QList<CompanyBuyAppList_Model::PackItem> &packs,
                                                 const CompanyBuyAppList_Model::PackItem &chosen)
{
    packList = packs;
    int selected = 0;
    QStringList titles;
    for (int i = 0; i < packs.size(); ++i) {
        titles << packs.at(i).title;
        if (packs.at(i).packid == chosen.packid)
            selected = i;
    }
    comboBox_config->blockSignals(true);
    comboBox_config->clear();
    comboBox_config->addItems(titles);
    comboBox_config->setComboItemHeight(30);
    comboBox_config->blockSignals(false);
    if (!titles.isEmpty()) {
        comboBox_config->setCurrentIndex(selected);
        comboboxIndex(selected);
    }
}

void CloudHousePurchaseConfigWidget::comboboxIndex(int index)
{
    if (index < 0 || index >= packList.size())
        return;
    const CompanyBuyAppList_Model::PackItem &pack = packList.at(index);
    textBrowser_des->setHtml(pack.describe);
    label_unit->setText(periodText(pack.unit));
    label_price->setText(QStringLiteral("¥ %1").arg(money::centsText(pack.priceCents)));
}

void CloudHousePurchaseConfigWidget::submitClick()
{
    const int index = comboBox_config->currentIndex();
    if (index < 0 || index >= packList.size())
        return;
    emit chooseConfig(packList.at(index));
}
