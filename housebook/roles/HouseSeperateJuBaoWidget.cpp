/*
 * Takes a free-text complaint about one role record and posts it as a form. setReportTarget has to
 * run before submitData, because it puts the two ids into the field map that submitData completes
 * with the text. operateSuccess goes out once the request has succeeded.
 */
#include "housebook/roles/HouseSeperateJuBaoWidget.h"
#include "core/FieldRules.h"

#include "ui_HouseSeperateJuBaoWidget.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "core/FormBody.h"
#include "widgets/requests/FormSender.h"
#include "widgets/popups/AlertWidget.h"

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

void HouseSeperateJuBaoWidget::setReportTarget(RecordId houseId, RecordId recordId)
{
    fields.insert(QStringLiteral("itemid"), houseId.toString());
    fields.insert(QStringLiteral("id"), recordId.toString());
}

void HouseSeperateJuBaoWidget::submitData()
{
    const QString text = ui->textEdit_remark->toPlainText();
    if (fieldrules::isBlank(text)) {
        warnAt(ui->textEdit_remark, QStringLiteral("请输入举报内容！"));
        return;
    }
    // insert replaces what stands under the key, so a second try sends the current text while the
    // ids stay in the map.
    fields.insert(QStringLiteral("content"), text);
    // Encoded field by field: the complaint is free text.
    auto *request =
        FormSender(this).once().waitWord(QStringLiteral("举报...")).post(api::fd_Jubao, FormBody::fromMap(fields));
    // post can return null; there is then no request whose success could be awaited.
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] { emit operateSuccess(); });
}
