#include "BaoBeiEditWidget.h"
#include "ui_BaoBeiEditWidget.h"

#include "BaoBeiFormKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "widgets/popups/AlertWidget.h"

#include "widgets/controls/NumberInput.h"


BaoBeiEditWidget::BaoBeiEditWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::BaoBeiEditWidget)
{
    ui->setupUi(this);
    // The scroll area around the fields is no stop of Tab: it shows no focus.
    ui->scrollArea->setFocusPolicy(Qt::NoFocus);
    // A refused keystroke ("abc" in the ratio) is said under the field.
    acceptDecimals(ui->lineEdit_first_pay_rate);
    const QString format = baobei::viewingFormat();
    ui->pushButton_seeHouseDate_before->setText(QStringLiteral("请选择"));
    ui->pushButton_seeHouseDate_after->setText(QStringLiteral("请选择"));
    baobei::wireViewingTimes(this, ui.get(), format);
    connect(ui->pushButton_submit, &QPushButton::clicked, this, &BaoBeiEditWidget::submitDataClick);
}

BaoBeiEditWidget::~BaoBeiEditWidget() = default;

void BaoBeiEditWidget::setBaoBeiMessage(const BaoBeiDetailMessage_Model::DetailData &data)
{
    m_id = data.id;
    ui->pushButton_seeHouseDate_before->setText(data.kanfang1.isEmpty() ? QStringLiteral("请选择") : data.kanfang1);
    ui->pushButton_seeHouseDate_after->setText(data.kanfang2.isEmpty() ? QStringLiteral("请选择") : data.kanfang2);
    baobei::chooseText(ui->comboBox_first_house, data.shoutao);
    baobei::chooseText(ui->comboBox_huji, data.huji);
    baobei::chooseText(ui->comboBox_shebao, data.shebao);
    baobei::chooseText(ui->comboBox_hunyin_status, data.hunyin);
    baobei::chooseText(ui->comboBox_pay_way, data.fukuanfangshi);
    ui->lineEdit_first_pay_rate->setText(data.shoufu);
    // Stored texts stay text, whatever they look like.
    ui->textEdit_zhenxin->setPlainText(data.zhengxin);
    ui->textEdit_bank->setPlainText(data.yinhangliushui);
    ui->textEdit_remark->setPlainText(data.remark);
}

void BaoBeiEditWidget::dateChoose(int type, const QString &format)
{
    if (type == 1)
        baobei::chooseViewingTime(this, ui->pushButton_seeHouseDate_before, format);
    else if (type == 2)
        baobei::chooseViewingTime(this, ui->pushButton_seeHouseDate_after, format);
}

QMap<QString, QString> BaoBeiEditWidget::collect(QString *warning, QWidget **field) const
{
    const QString from = baobei::viewingTimeOf(ui->pushButton_seeHouseDate_before);
    const QString to = baobei::viewingTimeOf(ui->pushButton_seeHouseDate_after);
    QString problem = baobei::viewingWindowError(from, to);
    QWidget *refused = baobei::viewingTimeToMend(ui.get());
    if (problem.isEmpty()) {
        problem = baobei::downPaymentError(ui->lineEdit_first_pay_rate->text());
        refused = ui->lineEdit_first_pay_rate;
    }
    if (!problem.isEmpty()) {
        if (warning)
            *warning = problem;
        if (field)
            *field = refused;
        return {};
    }
    QMap<QString, QString> body{{"id", m_id.toString()}};
    baobei::addBuyerProfile(body, ui.get(), from, to);
    return body;
}

void BaoBeiEditWidget::submitDataClick()
{
    QString warning;
    QWidget *refused = nullptr;
    const QMap<QString, QString> form = collect(&warning, &refused);
    if (form.isEmpty()) {
        warnAt(refused, warning);
        return;
    }
    // Every value encoded: a remark "x&id=999" stays the remark of this report.
    baobei::postReportForm(this, api::nhbaobei_baobeimodify, FormBody::fromMap(form),
                           QStringLiteral("修改报备信息成功！"), [this] { emit editSuccess(); });
}
