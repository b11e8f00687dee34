#include "BaoBeiEditWidget.h"
#include "ui_BaoBeiEditWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/AlertWidget.h"
#include "widgets/CommonAddWidget.h"
#include "widgets/CustomDateChooseWidghet.h"
#include "widgets/QProgressIndicator.h"

#include <QDateTime>
#include <QRegularExpressionValidator>

namespace baobei {

QString chosenText(const QComboBox *box)
{
    const QString text = box->currentText();
    return text == QStringLiteral("请选择") ? QString() : text;
}

void chooseText(QComboBox *box, const QString &text)
{
    const int index = text.isEmpty() ? -1 : box->findText(text);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

void chooseViewingTime(QWidget *form, QPushButton *button, const QString &format)
{
    auto *popup = new CommonAddWidget(form, true);
    popup->resize(462, 262);
    popup->showWidget(QStringLiteral("选择日期"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomDateChooseWidghet(form);
    popup->insertContent(0, chooser);
    popup->show();
    chooser->setDateTime(QDateTime::fromString(button->text(), format));
    chooser->setFormat(format);
    QObject::connect(chooser, &CustomDateChooseWidghet::resultDate, popup, &CommonAddWidget::closeWidget);
    QObject::connect(chooser, &CustomDateChooseWidghet::resultDate, button, &QPushButton::setText);
}

} // namespace baobei

BaoBeiEditWidget::BaoBeiEditWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::BaoBeiEditWidget)
{
    ui->setupUi(this);
    ui->lineEdit_first_pay_rate->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^(-?[0]|-?[1-9][0-9]{0,5})(?:\\.\\d{1,4})?$|(^\\t?$)")),
        ui->lineEdit_first_pay_rate));
    const QString format = baobei::viewingFormat();
    ui->pushButton_seeHouseDate_before->setText(QStringLiteral("请选择"));
    ui->pushButton_seeHouseDate_after->setText(QStringLiteral("请选择"));
    auto start = [this, format] { dateChoose(1, format); };
    auto end = [this, format] { dateChoose(2, format); };
    connect(ui->pushButton_seeHouseDate_before, &QPushButton::clicked, this, start);
    connect(ui->pushButton_seeHouseDate_before_right, &QPushButton::clicked, this, start);
    connect(ui->pushButton_seeHouseDate_after, &QPushButton::clicked, this, end);
    connect(ui->pushButton_seeHouseDate_after_right, &QPushButton::clicked, this, end);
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

QMap<QString, QString> BaoBeiEditWidget::collect(QString *warning) const
{
    auto timeOf = [](const QPushButton *button) {
        return button->text() == QStringLiteral("请选择") ? QString() : button->text();
    };
    const QString from = timeOf(ui->pushButton_seeHouseDate_before);
    const QString to = timeOf(ui->pushButton_seeHouseDate_after);
    QString problem = baobei::viewingWindowError(from, to);
    if (problem.isEmpty())
        problem = baobei::downPaymentError(ui->lineEdit_first_pay_rate->text());
    if (!problem.isEmpty()) {
        if (warning)
            *warning = problem;
        return {};
    }
    return QMap<QString, QString>{{"id", QString::number(m_id)},
                                  {"kanfang1", from},
                                  {"kanfang2", to},
                                  {"shoutao", baobei::chosenText(ui->comboBox_first_house)},
                                  {"huji", baobei::chosenText(ui->comboBox_huji)},
                                  {"shebao", baobei::chosenText(ui->comboBox_shebao)},
                                  {"hunyin", baobei::chosenText(ui->comboBox_hunyin_status)},
                                  {"fukuanfangshi", baobei::chosenText(ui->comboBox_pay_way)},
                                  {"shoufu", ui->lineEdit_first_pay_rate->text()},
                                  {"zhengxin", ui->textEdit_zhenxin->toPlainText()},
                                  {"yinhangliushui", ui->textEdit_bank->toPlainText()},
                                  {"remark", ui->textEdit_remark->toPlainText()}};
}

void BaoBeiEditWidget::submitDataClick()
{
    QString warning;
    const QMap<QString, QString> form = collect(&warning);
    if (form.isEmpty()) {
        showWarning(warning);
        return;
    }
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        showTip(QStringLiteral("修改报备信息成功！"));
        emit editSuccess();
    });
    // Every value encoded: a remark "x&id=999" stays the remark of this report.
    request->download(api::nhbaobei_baobeimodify, FormBody::fromMap(form));
}
