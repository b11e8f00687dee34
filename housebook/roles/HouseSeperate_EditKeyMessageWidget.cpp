#include "housebook/roles/HouseSeperate_EditKeyMessageWidget.h"
#include "widgets/controls/LiteralText.h"
#include "core/FieldRules.h"

#include "ui_HouseSeperate_EditKeyMessageWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/requests/FormSender.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/pickers/SaleOrRentPutUpChooseWidget.h"

HouseSeperate_EditKeyMessageWidget::HouseSeperate_EditKeyMessageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseSeperate_EditKeyMessageWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    connect(ui->pushButton_choose, &QPushButton::clicked, this, &HouseSeperate_EditKeyMessageWidget::chooseStore);
    connect(ui->submitButton, &QPushButton::clicked, this, &HouseSeperate_EditKeyMessageWidget::submitData);
}

HouseSeperate_EditKeyMessageWidget::~HouseSeperate_EditKeyMessageWidget()
{
    delete ui;
}

void HouseSeperate_EditKeyMessageWidget::setHouseData(RecordId id)
{
    houseId = id;
}

void HouseSeperate_EditKeyMessageWidget::chooseStore()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->setObjectName(QStringLiteral("keyStorePopup"));
    popup->resize(412, 662);
    popup->showWidget(QStringLiteral("选择门店"), nullptr, QColor(0, 0, 0, 30), 1, true);
    SaleOrRentPutUpChooseWidget::ChooseData data;
    data.url = api::workcenter_storeposts;
    // The store list searches by "key", as every picker's list does.
    data.keyName = QStringLiteral("key");
    data.placeholder = QStringLiteral("请输入门店名称进行搜索");
    data.pageData = 0;
    data.showText = QStringLiteral("name");
    auto *picker = new SaleOrRentPutUpChooseWidget(data, this);
    popup->insertContent(0, picker);
    connect(picker, &SaleOrRentPutUpChooseWidget::chooseHouse, this, [this, popup](const QVariantMap &model) {
        popup->closeWidget();
        storeChosen(model);
    });
    popup->show();
}

void HouseSeperate_EditKeyMessageWidget::storeChosen(const QVariantMap &model)
{
    // A store without an id is not shown chosen: the key would be filed
    // without the store the button names.
    RecordId store;
    if (!RecordId::read(model.value(QStringLiteral("id")), &store)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    chosenStoreId = store;
    setLiteralText(ui->pushButton_choose, jsonfields::text(model.value(QStringLiteral("name"))));
}

void HouseSeperate_EditKeyMessageWidget::submitData()
{
    const QString keyNumber = ui->lineEdit_keyNum->text();
    if (fieldrules::isBlank(keyNumber)) {
        warnAt(ui->lineEdit_keyNum, QStringLiteral("请输入钥匙编号！"));
        return;
    }
    QMap<QString, QString> fields;
    fields.insert(QStringLiteral("itemid"), houseId.toString());
    fields.insert(QStringLiteral("keycode"), keyNumber);
    fields.insert(QStringLiteral("remark"), ui->textEdit_remark->toPlainText());
    if (chosenStoreId.isValid())
        fields.insert(QStringLiteral("storeid"), chosenStoreId.toString());
    // FormBody encodes every value, so "&", "=", "+", "%", "#" and Chinese
    // in the key number or remark arrive as typed.
    auto *request = FormSender(this)
                        .once()
                        .waitWord(QStringLiteral("提交钥匙信息中..."))
                        .post(api::fd_hbaddkey, FormBody::fromMap(fields));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] { emit submitSuccess(); });
}
