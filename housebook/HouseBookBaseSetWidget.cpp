#include "HouseBookBaseSetWidget.h"
#include "ui_HouseBookBaseSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QPointer>

namespace {

constexpr int kHouseBookSettingsDownload = 6;

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// 1 checks the first button, 0 the second; any other value leaves both.
void setRadioPair(QAbstractButton *open, QAbstractButton *close, int value)
{
    if (value == 1)
        open->setChecked(true);
    else if (value == 0)
        close->setChecked(true);
}

bool managerRecord()
{
    return UserMessage_DataSqlTable().getUserMessage().userinfo.ismanager;
}

} // namespace

HouseBookBaseSetWidget::HouseBookBaseSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HouseBookBaseSetWidget>())
{
    ui->setupUi(this);
    acceptStoredPageSize(ui->lineEdit);
    ui->widget_mgr->hide();
    // The phone number is always hidden by default; the box only shows it.
    ui->checkBox_look_phone->setChecked(true);
    ui->checkBox_look_phone->setEnabled(false);
    connect(ui->canclePushButton_basic, &QPushButton::clicked, this, &HouseBookBaseSetWidget::closeWidget);
    connect(ui->surePushButton_basic, &QPushButton::clicked, this, &HouseBookBaseSetWidget::basic_message_submit);
    download_data();
}

HouseBookBaseSetWidget::~HouseBookBaseSetWidget() = default;

void HouseBookBaseSetWidget::download_data()
{
    auto *download = new BaseSqlObject();
    QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(download, &BaseSqlObject::loadDataFinish, this, [overlay](int) {
        if (overlay)
            overlay->stopAnimation();
    });
    // Shown whether or not the download worked: a failed one leaves the local copy.
    connect(download, &BaseSqlObject::loadDataFinish, this, &HouseBookBaseSetWidget::showSet);
    connect(download, &BaseSqlObject::allLoadFinish, download, &QObject::deleteLater);
    download->updataSqlData(kHouseBookSettingsDownload);
}

void HouseBookBaseSetWidget::showSet()
{
    ui->widget_mgr->setVisible(managerRecord());

    auto *set = new HouseBookSet_SqlTable(this);
    QVariantMap cache = set->readSet();
    ui->bigItemSort->setItems(set->getItemList(false, cache), 5);
    ui->lineEdit->setText(QString::number(set->getPageSize(cache)));
    setRadioPair(ui->refreshOpenRadioButton, ui->refreshCloseRadioButton, set->getEnterFresh(cache));
    setRadioPair(ui->pushOpenRadioButton, ui->pushCloseRadioButton, set->getHousePush(cache));

    // Criteria are only ever ticked here, never unticked.
    const QStringList codes = set->getHouseRepeat(cache).split(QLatin1Char(','));
    const QList<QCheckBox *> repeatBoxes{ui->checkBox_xiaoQuName, ui->checkBox_louDongHao, ui->checkBox_danYuanHao,
                                         ui->checkBox_fangHao, ui->checkBox_phone};
    for (int i = 0; i < repeatBoxes.size(); ++i) {
        if (codes.contains(QString::number(i + 1)))
            repeatBoxes.at(i)->setChecked(true);
    }

    ui->checkBox_companyPublic->setChecked(set->getCompanyGState(cache) == 1);
    ui->checkBox_companyPrivate->setChecked(set->getCompanySState(cache) == 1);
    ui->checkBox_storePublic->setChecked(set->getStoreGState(cache) == 1);
    ui->checkBox_storePrivate->setChecked(set->getStoreSState(cache) == 1);

    ui->checkBox_look_room->setChecked(set->getBookSetChoose(1, cache));
    ui->checkBox_look_phone->setChecked(set->getBookSetChoose(2, cache));
    ui->checkBox_look_floor->setChecked(set->getBookSetChoose(3, cache));

    const QStringList grades{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
    const QList<QLineEdit *> saleEdits{ui->lineEdit_sale_a, ui->lineEdit_sale_b, ui->lineEdit_sale_c, ui->lineEdit_sale_d};
    const QList<QLineEdit *> rentEdits{ui->lineEdit_rent_a, ui->lineEdit_rent_b, ui->lineEdit_rent_c, ui->lineEdit_rent_d};
    for (int i = 0; i < grades.size(); ++i) {
        saleEdits.at(i)->setText(set->getBookSetStateTitles(true, grades.at(i), cache));
        rentEdits.at(i)->setText(set->getBookSetStateTitles(false, grades.at(i), cache));
    }
    set->deleteLater();
}

namespace {

QString gradePara(const QList<QLineEdit *> &edits)
{
    static const char *const grades[] = {"A", "B", "C", "D"};
    QList<QVariantMap> states;
    for (int i = 0; i < edits.size(); ++i)
        states << QVariantMap{{QStringLiteral("title"), QLatin1String(grades[i])},
                              {QStringLiteral("lable"), edits.at(i)->text()}};
    return BaseSqlObject().mapVectorToJson(states);
}

} // namespace

QString HouseBookBaseSetWidget::getSaleGradePara()
{
    return gradePara({ui->lineEdit_sale_a, ui->lineEdit_sale_b, ui->lineEdit_sale_c, ui->lineEdit_sale_d});
}

QString HouseBookBaseSetWidget::getRentGradePara()
{
    return gradePara({ui->lineEdit_rent_a, ui->lineEdit_rent_b, ui->lineEdit_rent_c, ui->lineEdit_rent_d});
}

QMap<QString, QString> HouseBookBaseSetWidget::submitFields()
{
    const int page = ui->lineEdit->text().toInt();
    if (ui->bigItemSort->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一个类目项显示"));
        return {};
    }
    if (page < 1) {
        warnAt(ui->lineEdit, QStringLiteral("每页个数要大于0"));
        return {};
    }
    if (page > 30) {
        warnAt(ui->lineEdit, QStringLiteral("每页个数要小于30"));
        return {};
    }
    BaseSqlObject json;
    QMap<QString, QString> fields;
    fields.insert(QStringLiteral("item"), json.mapVectorToJson(ui->bigItemSort->getItemList()));
    fields.insert(QStringLiteral("page"), QString::number(page));
    fields.insert(QStringLiteral("enterfresh"), flagText(ui->refreshOpenRadioButton->isChecked()));
    fields.insert(QStringLiteral("housepush"), flagText(ui->pushOpenRadioButton->isChecked()));
    // Whatever the hidden manager block holds, only a manager sends it.
    if (!managerRecord())
        return fields;

    QStringList codes;
    const QList<QCheckBox *> repeatBoxes{ui->checkBox_xiaoQuName, ui->checkBox_louDongHao, ui->checkBox_danYuanHao,
                                         ui->checkBox_fangHao, ui->checkBox_phone};
    for (int i = 0; i < repeatBoxes.size(); ++i) {
        if (repeatBoxes.at(i)->isChecked())
            codes << QString::number(i + 1);
    }
    fields.insert(QStringLiteral("setrepeat"), codes.join(QLatin1Char(',')));
    fields.insert(QStringLiteral("companyGstate"), flagText(ui->checkBox_companyPublic->isChecked()));
    fields.insert(QStringLiteral("companySstate"), flagText(ui->checkBox_companyPrivate->isChecked()));
    fields.insert(QStringLiteral("storeGstate"), flagText(ui->checkBox_storePublic->isChecked()));
    fields.insert(QStringLiteral("storeSstate"), flagText(ui->checkBox_storePrivate->isChecked()));
    if (!ui->checkBox_companyPublic->isChecked() && !ui->checkBox_companyPrivate->isChecked()
        && !ui->checkBox_storePublic->isChecked() && !ui->checkBox_storePrivate->isChecked()) {
        showWarning(QStringLiteral("请至少选择一种发布房源类型"));
        return {};
    }
    const QList<QVariantMap> hidden{
        {{QStringLiteral("id"), 1}, {QStringLiteral("title"), QStringLiteral("单元栋号房号")},
         {QStringLiteral("choose"), ui->checkBox_look_room->isChecked()}},
        {{QStringLiteral("id"), 2}, {QStringLiteral("title"), QStringLiteral("电话号码")}, {QStringLiteral("choose"), true}},
        {{QStringLiteral("id"), 3}, {QStringLiteral("title"), QStringLiteral("楼层")},
         {QStringLiteral("choose"), ui->checkBox_look_floor->isChecked()}},
    };
    fields.insert(QStringLiteral("viewrecord"), json.mapVectorToJson(hidden));
    // The listings join a state's name to its grade with round brackets.
    for (QLineEdit *edit : {ui->lineEdit_sale_a, ui->lineEdit_sale_b, ui->lineEdit_sale_c, ui->lineEdit_sale_d,
                            ui->lineEdit_rent_a, ui->lineEdit_rent_b, ui->lineEdit_rent_c, ui->lineEdit_rent_d}) {
        if (edit->text().contains(QLatin1Char('(')) || edit->text().contains(QLatin1Char(')'))) {
            warnAt(edit, QStringLiteral("房源状态名称不能包含)和(两个字符，请重新修改后再提交！"));
            return {};
        }
    }
    fields.insert(QStringLiteral("chushoustate"), getSaleGradePara());
    fields.insert(QStringLiteral("chuzustate"), getRentGradePara());
    return fields;
}

void HouseBookBaseSetWidget::basic_message_submit()
{
    if (submitting)
        return;
    const QMap<QString, QString> fields = submitFields();
    if (fields.isEmpty())
        return;

    // The flag and the page's cover stay until the settings have been read
    // back, so they are the page's own.
    auto *request = FormSender(this).once().coverOn(nullptr).post(api::app_housebookconfig, FormBody::fromMap(fields));
    if (!request)
        return;
    submitting = true;
    QPointer<QProgressIndicator> overlay =
        QProgressIndicator::showWaitOverlay(this, true, QStringLiteral("提交设置中..."));
    connect(request, &NetRequestObjecet::loadFail, this, [this, overlay](int) {
        if (overlay)
            overlay->stopAnimation();
        submitting = false;
    });
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, overlay](const QJsonValue &) {
        // Stored only once the server's own copy has come back down.
        auto *download = new BaseSqlObject();
        connect(download, &BaseSqlObject::loadDataSuccess, this, [this](int download) {
            if (download == kHouseBookSettingsDownload)
                emit setSuccess();
        });
        connect(download, &BaseSqlObject::loadDataFinish, this, [this, overlay](int) {
            if (overlay)
                overlay->stopAnimation();
            submitting = false;
        });
        connect(download, &BaseSqlObject::allLoadFinish, download, &QObject::deleteLater);
        download->updataSqlData(kHouseBookSettingsDownload);
    });
}
