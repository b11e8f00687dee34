/*
 * Shows the company's details on a card and lets the manager edit its two names. The card asks for
 * the record on construction, keeps it in m_company and fills its labels from there; the editor
 * starts from the same map. A saved edit closes the pop-up, refreshes the signed-in user's stored
 * record and loads the card again, so the labels change only with a server reply.
 */
#include "company/admin/AcountSet_CompanyView.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"

#include "ui_AcountSet_CompanyView.h"
#include "ui_EditManagerMessageWidget.h"

#include "company/CompanyKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

#include <QJsonObject>

AcountSet_CompanyView::AcountSet_CompanyView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AcountSet_CompanyView)
{
    ui->setupUi(this);
    // These labels show text from the server; the plain format keeps a name that contains markup
    // characters from being rendered as rich text.
    for (QLabel *label : {ui->companyNameLabel, ui->comSimpleLabel, ui->managerPhoneLabel, ui->kefuNameLabel,
                          ui->kefuPhoneLabel})
        label->setTextFormat(Qt::PlainText);
    // A full name of up to 100 characters wraps inside the card instead of
    // widening it past its pop-up.
    for (QWidget *row : {static_cast<QWidget *>(ui->widget_5), static_cast<QWidget *>(ui->companyNameLabel),
                         static_cast<QWidget *>(ui->comSimpleLabel)}) {
        // The minimum keeps a one-line row at 35, and lifting the maximum lets the row grow once
        // its label wraps.
        row->setMinimumHeight(35);
        row->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    ui->companyNameLabel->setWordWrap(true);
    ui->comSimpleLabel->setWordWrap(true);
    // Only the manager changes the company's names.
    ui->editButtonClick->setVisible(company::isManager());
    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &AcountSet_CompanyView::deal_companyData);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(ui->editButtonClick, &QPushButton::clicked, this, &AcountSet_CompanyView::deal_EditWidget);
    downloadCompanyData();
}

AcountSet_CompanyView::~AcountSet_CompanyView() = default;

void AcountSet_CompanyView::downloadCompanyData()
{
    m_request->post(api::workcenter_companyInfo, QByteArray());
}

void AcountSet_CompanyView::deal_companyData(QJsonValue resultValue)
{
    if (!replyshape::isRecord(resultValue)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    m_company = jsonfields::record(resultValue).toVariantMap();
    // An empty record still replaces m_company but leaves the labels as they are.
    if (!m_company.isEmpty())
        showCompanyData();
}

void AcountSet_CompanyView::showCompanyData()
{
    auto text = [this](const char *key) {
        return replyshape::shown(jsonfields::text(m_company.value(QLatin1String(key))));
    };
    // Used for the two customer service fields only; the names and the account are shown without a
    // placeholder.
    auto orNone = [](const QString &value) { return value.isEmpty() ? QStringLiteral("暂无") : value; };
    ui->companyNameLabel->setText(QStringLiteral("公司全称：%1").arg(text("companyname")));
    ui->comSimpleLabel->setText(QStringLiteral("公司简称：%1").arg(text("sname")));
    ui->managerPhoneLabel->setText(QStringLiteral("管理员帐号：%1").arg(text("phone")));
    ui->kefuNameLabel->setText(QStringLiteral("专属客服：%1").arg(orNone(text("service"))));
    ui->kefuPhoneLabel->setText(QStringLiteral("联系方式：%1").arg(orNone(text("servicephone"))));
}

void AcountSet_CompanyView::deal_EditWidget()
{
    // The button is hidden from everyone else, but this is a public slot that can be called
    // without it, so the right is asked again.
    if (!company::isManager())
        return;
    CommonAddWidget *popup = company::openPopup(this, QSize(550, 420), QStringLiteral("修改公司信息"));
    auto *editor = new EditManagerMessageWidget(this);
    editor->setNames(jsonfields::text(m_company.value(QStringLiteral("companyname"))),
                     jsonfields::text(m_company.value(QStringLiteral("sname"))));
    popup->insertContent(0, editor);
    popup->show();
    // The pop-up is closed from here on success only, so a save that fails leaves the typed names
    // in place for another try.
    connect(editor, &EditManagerMessageWidget::editSuccess, this, [this, popup] {
        popup->closeWidget();
        // The signed-in user's record carries the company's names too.
        auto *user = new UserMessage_DataSqlTable;
        // The object has no parent and lives until allLoadFinish, so the connection comes before
        // the update that leads to that signal.
        connect(user, &BaseSqlObject::allLoadFinish, user, &QObject::deleteLater);
        user->updataSqlData(QList<int>{5});
        downloadCompanyData();
    });
}

EditManagerMessageWidget::EditManagerMessageWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::EditManagerMessageWidget)
{
    ui->setupUi(this);
    connect(ui->sureToolButton, &QToolButton::clicked, this, &EditManagerMessageWidget::deal_sureButtonClick);
}

EditManagerMessageWidget::~EditManagerMessageWidget() = default;

void EditManagerMessageWidget::setNames(const QString &name, const QString &shortName)
{
    ui->nameLineEdit->setText(name);
    ui->simpleNameLineEdit->setText(shortName);
}

void EditManagerMessageWidget::deal_sureButtonClick()
{
    // FormSender is given this flag below; while it is set, another click on the button sends
    // nothing.
    if (m_sending)
        return;
    const QString name = ui->nameLineEdit->text();
    const QString shortName = ui->simpleNameLineEdit->text();
    // Blankness is only tested: the names are sent exactly as typed, and the first field that
    // fails stops the check.
    if (fieldrules::isBlank(name)) {
        warnAt(ui->nameLineEdit, QStringLiteral("请填写门店的名称！"));
        return;
    }
    if (fieldrules::isBlank(shortName)) {
        warnAt(ui->simpleNameLineEdit, QStringLiteral("请填写门店的简称！"));
        return;
    }
    const FormBody body = FormBody().add(QStringLiteral("name"), name).add(QStringLiteral("sname"), shortName);
    // The result can be null, in which case there is nothing to wait for. Otherwise the request's
    // success is passed straight on as editSuccess, which the card listens to.
    if (auto *request = FormSender(this, &m_sending).post(api::workcenter_companyedit, body))
        connect(request, &NetRequestObjecet::loadSuccess, this, &EditManagerMessageWidget::editSuccess);
}
