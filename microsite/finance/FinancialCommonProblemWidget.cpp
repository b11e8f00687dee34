#include "microsite/finance/FinancialCommonProblemWidget.h"
#include "core/FieldRules.h"

#include "ui_FinancialCommomProblemAddWidget.h"
#include "ui_FinancialCommonProblemWidget.h"

#include "microsite/MicroSiteKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QLabel>


FinancialCommonProblemWidget::FinancialCommonProblemWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FinancialCommonProblemWidget)
{
    ui->setupUi(this);
    ui->toolButton_add->setVisible(microsite::mayManage(finance::kEnterRight));
    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &FinancialCommonProblemWidget::deal_question);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(ui->toolButton_add, &QToolButton::clicked, this, &FinancialCommonProblemWidget::addQuestion);
}

FinancialCommonProblemWidget::~FinancialCommonProblemWidget() = default;

QList<QWidget *> FinancialCommonProblemWidget::rows() const
{
    return ui->listView->items();
}

bool FinancialCommonProblemWidget::addShown() const
{
    return !ui->toolButton_add->isHidden();
}

void FinancialCommonProblemWidget::setFinancialID(RecordId id)
{
    m_id = id;
    downloadQuestion();
}

void FinancialCommonProblemWidget::downloadQuestion()
{
    if (m_id.isValid())
        m_request->post(api::apptwo_fiaskposts, FormBody().add(QStringLiteral("id"), m_id));
}

void FinancialCommonProblemWidget::deal_question(QJsonValue value)
{
    if (!finance::isQuestionList(value)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    auto *model = new FinancialQuestionList_Model(value, this);
    m_questions = model->records;
    model->deleteLater();
    showListView();
}

void FinancialCommonProblemWidget::showListView()
{
    ui->listView->clearItems();
    for (int i = 0; i < m_questions.size(); ++i) {
        const FinancialQuestionList_Model::ListData &q = m_questions.at(i);
        auto *label = new QLabel(this);
        label->setStyleSheet(
            QStringLiteral("border-bottom: 1px solid rgb(221,221,221);color: rgb(80,80,80); padding:5px 0px 5px 0px;"));
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Question and answer as typed: markup in them shows literally.
        label->setText(QStringLiteral("问：%1<br/><span style=\"color: rgb(12, 145, 235);\">答：%2</span>")
                           .arg(q.wenti.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>")),
                                q.jieda.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"))));
        label->setTextFormat(Qt::RichText);
        ui->listView->addItem(i, label);
    }
}

void FinancialCommonProblemWidget::addQuestion()
{
    if (!m_id.isValid())
        return;
    CommonAddWidget *popup = microsite::openPopup(this, QSize(612, 462), QStringLiteral("添加常见问答"));
    auto *form = new FinancialCommomProblemAddWidget(m_id, this);
    popup->insertContent(0, form);
    popup->show();
    connect(form, &FinancialCommomProblemAddWidget::addSuccess, this, [this, popup] {
        popup->closeWidget();
        downloadQuestion();
    });
}

FinancialCommomProblemAddWidget::FinancialCommomProblemAddWidget(RecordId id, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::FinancialCommomProblemAddWidget)
    , m_id(id)
{
    ui->setupUi(this);
    connect(ui->submitButton, &QPushButton::clicked, this, &FinancialCommomProblemAddWidget::addQuestion);
}

FinancialCommomProblemAddWidget::~FinancialCommomProblemAddWidget() = default;

void FinancialCommomProblemAddWidget::addQuestion()
{
    if (m_sending)
        return;
    const QString question = ui->lineEdit_question->text();
    const QString answer = ui->textEdit_answer->toPlainText();
    if (fieldrules::isBlank(question)) {
        warnAt(ui->lineEdit_question, QStringLiteral("请填写问题"));
        return;
    }
    if (fieldrules::isBlank(answer)) {
        warnAt(ui->textEdit_answer, QStringLiteral("请填写答案"));
        return;
    }
    FormBody body;
    body.add(QStringLiteral("id"), m_id).add(QStringLiteral("acontent"), answer).add(QStringLiteral("qcontent"), question);
    if (auto *sent = FormSender(this, &m_sending).post(api::apptwo_fiaddask, body))
        connect(sent, &NetRequestObjecet::loadSuccess, this, &FinancialCommomProblemAddWidget::addSuccess);
}
