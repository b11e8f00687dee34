/*
 * Sends the rejection of one outing with the typed reason, and reports success by a signal so that
 * the opener can close the pop-up and reload its list.
 */
#include "NotPassGoOutWidget.h"
#include "ui_NotPassGoOutWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/requests/FormSender.h"

#include <QPushButton>
#include <QTextEdit>

NotPassGoOutWidget::NotPassGoOutWidget(RecordId id, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::NotPassGoOutWidget>())
    , m_id(id)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    textEdit = ui->textEdit;
    // The reason is limited to 200 characters, and the text names the field.
    limitText(textEdit, 200, QStringLiteral("驳回理由"));
    connect(ui->submitButton, &QPushButton::clicked, this, &NotPassGoOutWidget::notPassClickSure);
}

NotPassGoOutWidget::~NotPassGoOutWidget() = default;

void NotPassGoOutWidget::notPassClickSure()
{
    // Status 2 marks a rejection, where GoOutListWidget::pass sends 1 to the same address.
    NetRequestObjecet *request = FormSender(this, &m_sending)
                                     .post(api::workcenter_waichushenpi, FormBody()
                                                                             .add("id", m_id)
                                                                             .add("reasons", textEdit->toPlainText())
                                                                             .add("status", 2));
    // post() can return null, so the success handler is connected only to a request that exists.
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &NotPassGoOutWidget::resutDeal);
}

void NotPassGoOutWidget::resutDeal()
{
    emit noPassSuccess();
}
