#include "RingletSafePhoneSetListItemView.h"
#include "ui_RingletSafePhoneSetListItemView.h"

#include "widgets/popups/AlertWidget.h"

namespace {

const QString kJoined = QStringLiteral("已加入");

} // namespace

RingletSafePhoneSetListItemView::RingletSafePhoneSetListItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RingletSafePhoneSetListItemView)
{
    ui->setupUi(this);
    connect(ui->pushButton_yin, &QPushButton::clicked, this, &RingletSafePhoneSetListItemView::bindYinClick);
}

RingletSafePhoneSetListItemView::~RingletSafePhoneSetListItemView() = default;

void RingletSafePhoneSetListItemView::setData(const StaffManagerList_Model::ListData &data)
{
    row = data;
    ui->label_safephone->setOmitText(row.yinhao.isEmpty() ? QStringLiteral("暂无") : row.yinhao, QString());
    if (row.statusname == kJoined) {
        ui->label_name->setOmitText(row.name, QString());
    } else {
        ui->label_name->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);font: 13px \"微软雅黑\";"));
        ui->label_name->setOmitText(QStringLiteral("%1（%2）").arg(row.name, row.statusname), QString());
    }
    ui->label_store->setOmitText(row.storename, QString());
    ui->label_phone->setOmitText(row.phone, QString());
    if (row.isyinhao) {
        ui->pushButton_yin->setText(QStringLiteral("解绑"));
        ui->pushButton_yin->setStyleSheet(
            QStringLiteral("border:1px solid rgb(255, 0, 0);border-radius:4px;color: rgb(255, 0, 0);"));
    } else {
        ui->pushButton_yin->setText(QStringLiteral("绑定"));
        ui->pushButton_yin->setStyleSheet(
            QStringLiteral("border:1px solid rgb(12, 145, 235);border-radius:4px;color: rgb(12, 145, 235);"));
    }
}

void RingletSafePhoneSetListItemView::bindYinClick()
{
    if (ui->pushButton_yin->text() == QStringLiteral("绑定")) {
        if (row.statusname != kJoined) {
            showWarning(QStringLiteral("该账号当前状态不支持操作！"));
            return;
        }
        emit openYinhao();
    } else if (ui->pushButton_yin->text() == QStringLiteral("解绑")) {
        emit closeYinHao();
    }
}
