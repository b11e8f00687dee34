#include "econtract/EleContractTemplateSetWidget.h"

#include "econtract/EleFieldFrame.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LoadGate.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "core/JsonFields.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString ruleJson(bool choose, const QString &content)
{
    // Keys in this order, no blanks.
    QJsonObject object{{"choose", choose}, {"content", content}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString serialSample(const QString &code)
{
    if (code == QLatin1String("000~999"))
        return QStringLiteral("001");
    if (code == QLatin1String("0000~9999"))
        return QStringLiteral("0001");
    if (code == QLatin1String("00000~99999"))
        return QStringLiteral("00001");
    return QString();
}

// A rule the dialog can show and send back whole: no rule at all (a null
// data, which the request object hands on as empty text), or a record whose
// parts, where given, the readers can read. Anything else would show as the
// defaults, and saving those would replace the stored rule.
bool readableRule(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined() || value == QJsonValue(QString()))
        return true;
    QJsonObject rule;
    if (!jsonfields::readRecord(value, &rule))
        return false;
    const auto absentOr = [](const QJsonValue &part, auto read) { return part.isUndefined() || read(part); };
    const auto isText = [](const QJsonValue &part) { return jsonfields::readText(part, nullptr); };
    if (!absentOr(rule.value(QStringLiteral("c_code")), isText))
        return false;
    for (const char *key : {"c_qianzhui", "c_riqi"}) {
        QJsonObject part;
        const QJsonValue given = rule.value(QLatin1String(key));
        if (given.isUndefined())
            continue;
        if (!jsonfields::readRecord(given, &part))
            return false;
        if (!absentOr(part.value(QStringLiteral("choose")), [](const QJsonValue &v) { return jsonfields::readFlag(v, nullptr); })
            || !absentOr(part.value(QStringLiteral("content")), isText))
            return false;
    }
    return true;
}

QCheckBox *ruleCheckBox(const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setMaximumWidth(50);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

} // namespace

EleContractPackageSet_Model::EleContractPackageSet_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    code = jsonfields::text(object.value(QStringLiteral("c_code")));
    const QJsonObject prefix = jsonfields::record(object.value(QStringLiteral("c_qianzhui")));
    qianzhuiChoose = jsonfields::flag(prefix.value(QStringLiteral("choose")));
    qianzhuiContent = jsonfields::text(prefix.value(QStringLiteral("content")));
    const QJsonObject date = jsonfields::record(object.value(QStringLiteral("c_riqi")));
    riqiChoose = jsonfields::flag(date.value(QStringLiteral("choose")));
    riqiContent = jsonfields::text(date.value(QStringLiteral("content")));
}

EleContractTemplateSetWidget::EleContractTemplateSetWidget(RecordId box, QWidget *parent)
    : QWidget(parent)
    , boxid(box)
{
    setObjectName(QStringLiteral("EleContractTemplateSetWidget"));
    resize(600, 475);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#EleContractTemplateSetWidget{background:white;}QWidget{font:14px \"微软雅黑\";}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 30, 20, 15);

    auto *ruleRow = new QHBoxLayout;
    auto *caption = new QLabel(QStringLiteral("自定义编号："), this);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ruleRow->addWidget(caption);
    checkBox_qianZhui = ruleCheckBox(QStringLiteral("前缀"), this);
    checkBox_qianZhui->setObjectName(QStringLiteral("checkBox_qianZhui"));
    ruleRow->addWidget(checkBox_qianZhui);
    lineEdit_qianZhui = new QLineEdit(this);
    lineEdit_qianZhui->setObjectName(QStringLiteral("lineEdit_qianZhui"));
    lineEdit_qianZhui->setPlaceholderText(QStringLiteral("请输入前缀"));
    lineEdit_qianZhui->setStyleSheet(QStringLiteral("border:1px solid rgb(200,200,200);"));
    lineEdit_qianZhui->setMinimumHeight(30);
    ruleRow->addWidget(lineEdit_qianZhui);
    checkBox_date = ruleCheckBox(QStringLiteral("日期"), this);
    checkBox_date->setObjectName(QStringLiteral("checkBox_date"));
    ruleRow->addWidget(checkBox_date);
    comboBox_date = new CustomComboBox(this);
    comboBox_date->setObjectName(QStringLiteral("comboBox_date"));
    comboBox_date->addItems({QStringLiteral("年"), QStringLiteral("年月"), QStringLiteral("年月日")});
    comboBox_date->setMinimumHeight(30);
    ruleRow->addWidget(comboBox_date);
    comboBox_num = new CustomComboBox(this);
    comboBox_num->setObjectName(QStringLiteral("comboBox_num"));
    comboBox_num->addItems({QStringLiteral("000~999"), QStringLiteral("0000~9999"), QStringLiteral("00000~99999")});
    comboBox_num->setMinimumHeight(30);
    ruleRow->addWidget(comboBox_num);
    column->addLayout(ruleRow);

    auto *exampleRow = new QHBoxLayout;
    auto *exampleCaption = new QLabel(QStringLiteral("示例："), this);
    exampleCaption->setFixedWidth(100);
    exampleCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    exampleRow->addWidget(exampleCaption);
    label_example = new QLabel(this);
    label_example->setObjectName(QStringLiteral("label_example"));
    label_example->setTextFormat(Qt::RichText);
    exampleRow->addWidget(label_example, 1);
    column->addLayout(exampleRow);
    column->addStretch();
    // Until the rule has arrived the example shows a sample of today.
    label_example->setText(exampleHtml(QStringLiteral("DM"), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")),
                                       QStringLiteral("1003")));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString buttonStyle = QStringLiteral("QPushButton{border:1px solid rgb(212,212,212);border-radius:3px;"
                                               "font:14px \"微软雅黑\";}");
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("pushButton_cancle"));
    auto *sure = new QPushButton(QStringLiteral("应用"), this);
    sure->setObjectName(QStringLiteral("pushButton_sure"));
    for (QPushButton *button : {cancel, sure}) {
        button->setMinimumWidth(60);
        button->setFixedHeight(30);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(buttonStyle);
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    // Saving waits for the stored rule (see dealSetData).
    gate = new LoadGate(this, {sure});

    // The light drop-down of the field views, with its own arrow: the pop-up
    // around this page styles combo boxes only in part.
    comboBox_date->setStyleSheet(elefield::comboStyle());
    comboBox_num->setStyleSheet(elefield::comboStyle());
    comboBox_date->setMinimumWidth(90);
    comboBox_num->setMinimumWidth(130);
    comboBox_date->setComboItemHeight(30);
    comboBox_num->setComboItemHeight(30);
    connect(checkBox_qianZhui, &QCheckBox::clicked, this, &EleContractTemplateSetWidget::numExampleUpdate);
    connect(lineEdit_qianZhui, &QLineEdit::textChanged, this, &EleContractTemplateSetWidget::numExampleUpdate);
    connect(checkBox_date, &QCheckBox::clicked, this, &EleContractTemplateSetWidget::numExampleUpdate);
    connect(comboBox_date, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EleContractTemplateSetWidget::numExampleUpdate);
    connect(comboBox_num, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EleContractTemplateSetWidget::numExampleUpdate);
    downloadSetData();
    connect(cancel, &QPushButton::clicked, this, &EleContractTemplateSetWidget::closeWidget);
    connect(sure, &QPushButton::clicked, this, &EleContractTemplateSetWidget::sureButtonClick);
}

EleContractTemplateSetWidget::~EleContractTemplateSetWidget() = default;

QString EleContractTemplateSetWidget::dateSample(const QString &granularity)
{
    const QDate today = QDate::currentDate();
    if (granularity == QStringLiteral("年"))
        return today.toString(QStringLiteral("yyyy"));
    if (granularity == QStringLiteral("年月"))
        return today.toString(QStringLiteral("yyyyMM"));
    if (granularity == QStringLiteral("年月日"))
        return today.toString(QStringLiteral("yyyyMMdd"));
    return QString();
}

QString EleContractTemplateSetWidget::exampleHtml(const QString &prefix, const QString &date, const QString &serial)
{
    // Red, blue and green tell the three parts apart.
    return QStringLiteral("<p><span style=\" font-size:14px; color:#ff0000;\">%1</span>"
                          "<span style=\" font-size:14px; color:#0000ff;\">%2</span>"
                          "<span style=\" font-size:14px; color:#00ff00;\">%3</span></p>")
        .arg(prefix.toHtmlEscaped(), date.toHtmlEscaped(), serial.toHtmlEscaped());
}

void EleContractTemplateSetWidget::numExampleUpdate()
{
    const QString prefix = checkBox_qianZhui->isChecked() ? lineEdit_qianZhui->text() : QString();
    const QString date = checkBox_date->isChecked() ? dateSample(comboBox_date->currentText()) : QString();
    label_example->setText(exampleHtml(prefix, date, serialSample(comboBox_num->currentText())));
}

void EleContractTemplateSetWidget::downloadSetData()
{
    auto *request = FormSender(this)
                        .clearCover()
                        .waitWord(QStringLiteral("获取合同包设置中..."))
                        .keepRequest()
                        .post(api::itcontract_getcoderule, FormBody().add(QStringLiteral("boxid"), boxid));
    connect(request, &NetRequestObjecet::loadSuccess, this, &EleContractTemplateSetWidget::dealSetData);
}

void EleContractTemplateSetWidget::dealSetData(QJsonValue value)
{
    if (!gate->take(readableRule(value), QStringLiteral("合同编号规则读取失败，请稍后重试！")))
        return;
    const EleContractPackageSet_Model rule(value);
    checkBox_qianZhui->setChecked(rule.qianzhuiChoose);
    lineEdit_qianZhui->setText(rule.qianzhuiContent);
    checkBox_date->setChecked(rule.riqiChoose);
    if (!rule.riqiContent.isEmpty()) {
        const int index = comboBox_date->findText(rule.riqiContent, Qt::MatchExactly);
        if (index >= 0)
            comboBox_date->setCurrentIndex(index);
    }
    if (!rule.code.isEmpty()) {
        const int index = comboBox_num->findText(rule.code, Qt::MatchExactly);
        if (index >= 0)
            comboBox_num->setCurrentIndex(index);
    }
    // The stored rule is shown at once, whichever controls changed.
    numExampleUpdate();
}

void EleContractTemplateSetWidget::sureButtonClick()
{
    if (!gate->isOpen())
        return;
    const QByteArray body =
        FormBody()
            .add(QStringLiteral("boxid"), boxid)
            .add(QStringLiteral("c_code"), comboBox_num->currentText())
            .add(QStringLiteral("c_qianzhui"), ruleJson(checkBox_qianZhui->isChecked(), lineEdit_qianZhui->text()))
            .add(QStringLiteral("c_riqi"), ruleJson(checkBox_date->isChecked(), comboBox_date->currentText()));
    auto *request = FormSender(this, &saving).keepRequest().post(api::itcontract_setcoderule, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        emit setSuccess();
        showTip(QStringLiteral("设置成功！"));
    });
}
