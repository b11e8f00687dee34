#include "WatchMachinePurchaseConfigWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/Money.h"
#include "core/NetRequestObjecet.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/kit/LatestRequest.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

WatchMachinePurchaseConfigWidget::WatchMachinePurchaseConfigWidget(QWidget *parent)
    : CloudHousePurchaseConfigWidget(parent)
{
    setObjectName(QStringLiteral("WatchMachinePurchaseConfigWidget"));
    auto *quantityRow = new QWidget(this);
    auto *quantityLayout = new QHBoxLayout(quantityRow);
    quantityLayout->setContentsMargins(0, 0, 0, 0);
    auto *down = new QPushButton(QStringLiteral("－"), quantityRow);
    down->setObjectName(QStringLiteral("pushButton_down"));
    lineEdit_count = new QLineEdit(QStringLiteral("1"), quantityRow);
    lineEdit_count->setObjectName(QStringLiteral("lineEdit_count"));
    // Whole machines only, at least one; the server takes at most 99.
    lineEdit_count->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,2}$")), lineEdit_count));
    lineEdit_count->setMaximumWidth(60);
    lineEdit_count->setAlignment(Qt::AlignCenter);
    auto *up = new QPushButton(QStringLiteral("＋"), quantityRow);
    up->setObjectName(QStringLiteral("pushButton_up"));
    for (QPushButton *button : {down, up}) {
        button->setFixedSize(30, 28);
        button->setCursor(Qt::PointingHandCursor);
    }
    quantityLayout->addWidget(down);
    quantityLayout->addWidget(lineEdit_count);
    quantityLayout->addWidget(up);
    quantityLayout->addStretch(1);
    form->insertRow(2, QStringLiteral("数量："), quantityRow);
    lineEdit_name = new QLineEdit(this);
    lineEdit_name->setObjectName(QStringLiteral("lineEdit_name"));
    lineEdit_name->setPlaceholderText(QStringLiteral("请输入联系人姓名"));
    lineEdit_name->setMaxLength(30);
    lineEdit_phone = new QLineEdit(this);
    lineEdit_phone->setObjectName(QStringLiteral("lineEdit_phone"));
    lineEdit_phone->setPlaceholderText(QStringLiteral("请输入联系人联系电话号码"));
    lineEdit_phone->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9]{0,15}$")), lineEdit_phone));
    lineEdit_address = new QLineEdit(this);
    lineEdit_address->setObjectName(QStringLiteral("lineEdit_address"));
    lineEdit_address->setPlaceholderText(QStringLiteral("请输入看房机配送地址"));
    lineEdit_address->setMaxLength(200);
    form->addRow(QStringLiteral("联系人："), lineEdit_name);
    form->addRow(QStringLiteral("联系电话："), lineEdit_phone);
    form->addRow(QStringLiteral("配送地址："), lineEdit_address);
    form->removeRow(3);   // no period for machines
    connect(up, &QPushButton::clicked, this, [this] { lineEdit_count->setText(QString::number(qMax(0, quantity() + 1))); });
    connect(down, &QPushButton::clicked, this, [this] { lineEdit_count->setText(QString::number(qMax(0, quantity() - 1))); });
    connect(lineEdit_count, &QLineEdit::textChanged, this, &WatchMachinePurchaseConfigWidget::countTxtChange);
    label_unit = nullptr;
}

int WatchMachinePurchaseConfigWidget::quantity() const
{
    bool ok = false;
    const int count = lineEdit_count->text().toInt(&ok);
    return ok ? count : 0;
}

void WatchMachinePurchaseConfigWidget::setPackData(const QList<CompanyBuyAppList_Model::PackItem> &packs,
                                                   const CompanyBuyAppList_Model::PackItem &chosen)
{
    CloudHousePurchaseConfigWidget::setPackData(packs, chosen);
    if (chosen.packid != 0) {
        lineEdit_count->setText(QString::number(chosen.count));
        lineEdit_name->setText(chosen.sname);
        lineEdit_phone->setText(chosen.sphone);
        lineEdit_address->setText(chosen.saddress);
    } else {
        download_lastAddress();
    }
}

void WatchMachinePurchaseConfigWidget::download_lastAddress()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &WatchMachinePurchaseConfigWidget::dealLastAddressData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::softpack_lastaddress, FormBody());
}

void WatchMachinePurchaseConfigWidget::dealLastAddressData(QJsonValue value)
{
    if (!value.isObject())
        return;
    const QJsonObject address = value.toObject();
    lineEdit_name->setText(address.value(QStringLiteral("name")).toString().left(30));
    lineEdit_phone->setText(address.value(QStringLiteral("phone")).toString().left(15));
    lineEdit_address->setText(address.value(QStringLiteral("address")).toString().left(200));
}

void WatchMachinePurchaseConfigWidget::comboboxIndex(int index)
{
    if (index < 0 || index >= packList.size())
        return;
    textBrowser_des->setHtml(packList.at(index).describe);
    countTxtChange();
}

void WatchMachinePurchaseConfigWidget::countTxtChange()
{
    const int index = comboBox_config->currentIndex();
    if (index < 0 || index >= packList.size())
        return;
    label_price->setText(QStringLiteral("¥ %1").arg(money::centsText(packList.at(index).priceCents * quantity())));
}

void WatchMachinePurchaseConfigWidget::submitClick()
{
    if (saving)
        return;
    const QString name = lineEdit_name->text().trimmed();
    const QString phone = lineEdit_phone->text();
    const QString address = lineEdit_address->text().trimmed();
    if (quantity() < 1) {
        showWarning(QStringLiteral("请填写购买数量"));
        return;
    }
    if (name.isEmpty()) {
        showWarning(QStringLiteral("请填写联系人姓名"));
        return;
    }
    if (phone.size() < 7) {
        showWarning(QStringLiteral("请填写联系人电话号码"));
        return;
    }
    if (address.isEmpty()) {
        showWarning(QStringLiteral("请填写联系人地址信息"));
        return;
    }
    const int index = comboBox_config->currentIndex();
    if (index < 0 || index >= packList.size())
        return;
    CompanyBuyAppList_Model::PackItem pack = packList.at(index);
    pack.count = quantity();
    pack.sname = name;
    pack.sphone = phone;
    pack.saddress = address;
    // The address is kept for the next order; the choice does not wait on it.
    auto *request = FormSender(this, &saving).post(
        api::softpack_addaddress,
        FormBody().add(QStringLiteral("name"), name).add(QStringLiteral("phone"), phone).add(QStringLiteral("address"), address));
    if (request)
        connect(request, &NetRequestObjecet::loadFinish, this, [this, pack] { emit chooseConfig(pack); });
}
