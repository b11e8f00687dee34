#include "HouseBookMaterialHouseDetailWidget.h"
#include "core/JsonFields.h"
#include "ui_HouseBookMaterialHouseDetailWidget.h"

#include "market/MarketTables.h"
#include "HouseBookAddSaleMaterialHouseWidget.h"
#include "OwnerDataRules.h"

#include "apphost/ListingForms.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "market/MarketMap.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"

HouseBookMaterialHouseDetailWidget::HouseBookMaterialHouseDetailWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseBookMaterialHouseDetailWidget)
{
    ui->setupUi(this);
    // The record's texts come from users and spreadsheets: shown as written.
    for (QLabel *label : {ui->nameLabel, ui->adressLabel, ui->contactLabel, ui->remarkLabel})
        label->setTextFormat(Qt::PlainText);
    for (OmitLabel *label : findChildren<OmitLabel *>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOmitText(label->text(), QString());
    }

    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &HouseBookMaterialHouseDetailWidget::deal_HouseDetail);
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    warnOnFailure(request);

    connect(ui->lastPushButton, &QPushButton::clicked, this, &HouseBookMaterialHouseDetailWidget::lastPage);
    connect(ui->nextPushButton, &QPushButton::clicked, this, &HouseBookMaterialHouseDetailWidget::nextPage);
    connect(ui->pushButton_save, &QPushButton::clicked, this, &HouseBookMaterialHouseDetailWidget::editToHouseBook);
    connect(ui->pushButton_edit, &QPushButton::clicked, this, &HouseBookMaterialHouseDetailWidget::modifyHouseMaterial);
    connect(ui->mapButton, &QPushButton::clicked, this, &HouseBookMaterialHouseDetailWidget::houseMapShow);
    connect(ui->btn_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
}

HouseBookMaterialHouseDetailWidget::~HouseBookMaterialHouseDetailWidget() = default;

void HouseBookMaterialHouseDetailWidget::setHouseList(int kind, int index, const RecordIds &ids)
{
    houseType = kind;
    idList = ids;
    setCurrentPage(1);
    if (index < 0 || index >= ids.size())
        return;
    // The row moves when the record has arrived, so a failed request leaves
    // the steps, the list's row and the actions on the record on view.
    step.ask(index, ids.at(index));
    if (busy)
        busy->stopAnimation();
    busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    request->post(api::zb_detail, FormBody().add(QStringLiteral("id"), ids.at(index)));
}

void HouseBookMaterialHouseDetailWidget::deal_HouseDetail(const QJsonValue &resultValue)
{
    if (!market::takesMarketRecord(resultValue, {QStringLiteral("contacts")}))
        return;
    houseData = jsonfields::record(resultValue).toVariantMap();
    step.accept();
    emit rowChange(step.row());
    if (followWidget)
        followWidget->setHouseData(RecordId::of(houseData.value(QStringLiteral("id"))),
                                   houseType == 0 ? ownerdata::kSaleFollow : ownerdata::kRentFollow, 0);
    showData();
}

void HouseBookMaterialHouseDetailWidget::showData()
{
    const QVariantMap &d = houseData;
    auto text = [&d](const char *key) { return jsonfields::text(d.value(QLatin1String(key))); };
    ui->nameLabel->setText(ownerdata::titleLine(d));
    ui->adressLabel->setText(QStringLiteral("%1-%2-%3").arg(text("district"), text("area"), text("address")));
    ui->pushButton_edit->setVisible(ownerdata::mayActOn(d));
    if (houseType == 0)
        showData_Sale();
    market::setWrappedText(ui->contactLabel, ownerdata::contactLines(d));
    market::setWrappedText(ui->remarkLabel, text("remark"));
}

void HouseBookMaterialHouseDetailWidget::showData_Sale()
{
    const QVariantMap &d = houseData;
    auto text = [&d](const char *key) { return jsonfields::text(d.value(QLatin1String(key))); };
    auto integer = [&d](const char *key) { return jsonfields::number(d.value(QLatin1String(key))); };
    auto number = [&d](const char *key) { return ownerdata::shownNumber(d.value(QLatin1String(key))); };
    ui->contentLabel_1->setOmitText(QStringLiteral("编号：%1").arg(text("id")), QString());
    ui->contentLabel_2->setOmitText(QStringLiteral("类型：%1").arg(text("housetype")), QString());
    ui->contentLabel_3->setOmitText(
        QStringLiteral("户型：%1室%2厅%3卫").arg(integer("room")).arg(integer("hall")).arg(integer("huxingwei")), QString());
    ui->contentLabel_4->setOmitText(QStringLiteral("楼层：%1/%2层").arg(integer("floors")).arg(integer("allfloors")),
                                    QString());
    ui->contentLabel_5->setOmitText(QStringLiteral("面积：%1平").arg(number("builtuparea")), QString());
    ui->contentLabel_6->setOmitText(QStringLiteral("装修：%1").arg(text("renovation")), QString());
    ui->contentLabel_7->setOmitText(QStringLiteral("价格：%1万").arg(number("price")), QString());
    ui->contentLabel_8->setOmitText(QStringLiteral("单价：%1元/平").arg(number("unitprice")), QString());
    ui->contentLabel_9->setOmitText(QStringLiteral("产证：%1").arg(text("property")), QString());
    ui->contentLabel_10->setOmitText(
        QStringLiteral("查看范围：%1").arg(ownerdata::rangeText(jsonfields::number(d.value(QStringLiteral("fanwei"))))), QString());
    ui->contentLabel_11->setOmitText(
        QStringLiteral("发布人：%1").arg(jsonfields::text(jsonfields::record(d.value(QStringLiteral("user"))).value(QStringLiteral("name")))),
        QString());
    ui->contentLabel_12->setOmitText(QStringLiteral("发布：%1").arg(text("time")), QString());
}

void HouseBookMaterialHouseDetailWidget::setCurrentPage(int chooseIndex)
{
    ui->btn_1->setStyleSheet(market::tabStyle(false, 13));
    if (chooseIndex != 1)
        return;
    ui->btn_1->setStyleSheet(market::tabStyle(true, 13));
    if (!followWidget)
        followWidget = new HouseBookDetailFollowHistoryWidget(this);
    if (ui->stackedWidget->indexOf(followWidget) < 0)
        ui->stackedWidget->addWidget(followWidget);
    ui->stackedWidget->setCurrentWidget(followWidget);
}

void HouseBookMaterialHouseDetailWidget::lastPage()
{
    if (step.row() <= 0) {
        showWarning(QStringLiteral("已经是当前页的最上一条房源了！"));
        return;
    }
    setHouseList(houseType, step.row() - 1, idList);
}

void HouseBookMaterialHouseDetailWidget::nextPage()
{
    if (step.row() + 1 >= idList.size()) {
        showWarning(QStringLiteral("当前页已经是最后一条！"));
        return;
    }
    setHouseList(houseType, step.row() + 1, idList);
}

void HouseBookMaterialHouseDetailWidget::modifyHouseMaterial()
{
    if (houseType != 0 || houseData.isEmpty())
        return;
    // The button is hidden from others; a stale click is refused all the same.
    if (!ownerdata::mayActOn(houseData)) {
        showWarning(QStringLiteral("您没有修改该资料盘的权限！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(750, 600);
    popup->showWidget(QStringLiteral("修改出售资料盘"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *form = new HouseBookAddSaleMaterialHouseWidget(this);
    popup->insertContent(0, form);
    popup->show();
    form->setModifyData(houseData);
    connect(form, &HouseBookAddSaleMaterialHouseWidget::submitSuccess, this, [this, popup] {
        popup->closeWidget();
        setHouseList(houseType, step.row(), idList);
        emit recordChanged();
    });
}

void HouseBookMaterialHouseDetailWidget::editToHouseBook()
{
    if (!ownerdata::mayEnterListing()) {
        showWarning(QStringLiteral("您当前职位不支持录入新房源权限！"));
        return;
    }
    if (houseData.isEmpty() || houseType != 0)
        return;
    ListingFormRequest form;
    form.rent = false;
    form.record = ownerdata::houseBookRecordOf(houseData);
    form.title = QStringLiteral("出售房源添加到【房源本】");
    openListingForm(this, form, [this](RecordId) {
        showTip(QStringLiteral("添加房源成功！"));
        emit addHouseToHouseBookSuccess();
    });
}

void HouseBookMaterialHouseDetailWidget::houseMapShow()
{
    if (houseData.isEmpty())
        return;
    const QString place = ownerdata::placeName(houseData);
    mapAddress = market::placeMapUrl(place);
    market::openMapWindow(place, mapAddress);
}
