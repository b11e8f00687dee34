#include "housebook/roles/HouseSeperateJuBaoWidget.h"

#include "ui_HouseSeperateJuBaoWidget.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/QProgressIndicator.h"

HouseSeperateJuBaoWidget::HouseSeperateJuBaoWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseSeperateJuBaoWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    connect(ui->submitButton, &QPushButton::clicked, this, &HouseSeperateJuBaoWidget::submitData);
}

HouseSeperateJuBaoWidget::~HouseSeperateJuBaoWidget()
{
    delete ui;
}

void HouseSeperateJuBaoWidget::setReportTarget(int houseId, int recordId)
{
    fields.insert(QStringLiteral("itemid"), QString::number(houseId));
    fields.insert(QStringLiteral("id"), QString::number(recordId));
}

void HouseSeperateJuBaoWidget::submitData()
{
    const QString text = ui->textEdit_remark->toPlainText();
    if (text.isEmpty()) {
        showWarning(QStringLiteral("请输入举报内容！"));
        return;
    }
    fields.insert(QStringLiteral("content"), text);
    auto *request = new NetRequestObjecet(this);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, true, QStringLiteral("举报..."));
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] { emit operateSuccess(); });
    // Encoded field by field: the complaint is free text.
    request->downloadForm(api::fd_Jubao, fields);
}
