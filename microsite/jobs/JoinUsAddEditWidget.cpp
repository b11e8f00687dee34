/*
 * Fills a job form, checks it and posts it. One form serves adding and changing: the id stored by
 * setJobData() picks the request and decides whether an id is sent. submitData() first copies the
 * widgets into members with readForm(); refusal() judges those copies and the body is built from
 * them, so what was checked is what is sent. The tags stay in the chip widget until then.
 */
#include "microsite/jobs/JoinUsAddEditWidget.h"
#include "core/FieldRules.h"

#include "ui_JoinUsAddEditWidget.h"

#include "microsite/MicroSiteKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "core/JoinedList.h"
#include "widgets/controls/KeptText.h"

JoinUsAddEditWidget::JoinUsAddEditWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::JoinUsAddEditWidget)
{
    ui->setupUi(this);
    for (CustomComboBox *box : {ui->comboBox_education, ui->comboBox_exprience}) {
        box->makeComboEditable();
        box->setComboItemHeight(35);
    }
    // Pasted text loses its formatting, so the description stays plain.
    ui->textEdit_des->setAcceptRichText(false);
    acceptLandline(ui->lineEdit_tel);
    // A long tag is cut on its chip: the editor keeps the width of its pop-up.
    ui->tagsWidget->setChipsShrink(true);
    // The spacer after the tags asks for no room: asking for its form's 761
    // pixels in a row narrower than that, it would leave the chips a
    // character each. The tags stand at the left of their view by themselves.
    ui->horizontalSpacer_tags->changeSize(0, 20, QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A spacer already in a layout takes a new size only once that layout is invalidated.
    ui->widget_26->parentWidget()->layout()->invalidate();
    connect(ui->tagsAddButton, &QToolButton::clicked, this, &JoinUsAddEditWidget::addTags);
    connect(ui->submitButton, &QPushButton::clicked, this, &JoinUsAddEditWidget::submitData);
}

JoinUsAddEditWidget::~JoinUsAddEditWidget() = default;

void JoinUsAddEditWidget::setJobData(const MicroWebsite_JoinUsJob_Model::ListData &job)
{
    // From here on a valid id makes submitData() modify this posting instead of adding one.
    id = job.id;
    ui->lineEdit_name->setText(job.title);
    ui->lineEdit_salary->setText(job.xinzi);
    ui->lineEdit_address->setText(job.address);
    ui->lineEdit_tel->setText(job.tel);
    ui->comboBox_education->setCurrentText(job.xueli);
    ui->comboBox_exprience->setCurrentText(job.jingyan);
    // The description is edited as the text it is: "<b>" stays "<b>".
    keepText(ui->textEdit_des, job.content);
    QList<QVariantMap> chips;
    for (const QString &tag : job.tags)
        chips.append({{QStringLiteral("title"), tag}});
    ui->tagsWidget->setHouseBookItem(chips, 4);
}

QStringList JoinUsAddEditWidget::tagTexts() const
{
    QStringList texts;
    for (const QVariantMap &chip : ui->tagsWidget->getItemList())
        texts << chip.value(QStringLiteral("title")).toString();
    return texts;
}

// A refusal leaves the chips as they were. True means that the text passed both checks, so a tag
// that is there already also returns true and its pop-up closes.
bool JoinUsAddEditWidget::addTag(const QString &text, QWidget *field)
{
    if (text.isEmpty()) {
        warnAt(field, QStringLiteral("请填写内容"));
        return false;
    }
    // The tags travel joined with ",": a tag holding one would come back as
    // two. "，" splits nothing and stays part of the tag.
    if (joinedlist::holdsSeparator(text)) {
        warnAt(field, QStringLiteral("选项中不能包含英文逗号“,”"));
        return false;
    }
    ui->tagsWidget->insertHouseBookItemMap({{QStringLiteral("title"), text}});
    return true;
}

void JoinUsAddEditWidget::addTags()
{
    CommonAddWidget *popup = microsite::openPopup(this, QSize(240, 130), QStringLiteral("添加职位标签"));
    auto *input = new AddNewTagWidget(this);
    popup->insertContent(0, input);
    popup->show();
    connect(input, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    // The pop-up closes only when the tag was accepted; a refused text stays there to be
    // corrected.
    connect(input, &AddNewTagWidget::sureClick, this, [this, input, popup] {
        if (addTag(input->getText(), input))
            popup->closeWidget();
    });
}

// Has to run before refusal(), which reads these members and not the widgets.
void JoinUsAddEditWidget::readForm()
{
    title = ui->lineEdit_name->text();
    xinzi = ui->lineEdit_salary->text();
    xueli = ui->comboBox_education->currentText();
    jingyan = ui->comboBox_exprience->currentText();
    address = ui->lineEdit_address->text();
    content = keptText(ui->textEdit_des);
    tel = ui->lineEdit_tel->text();
    // Chips "a" and "b" become "a,b"; this relies on addTag() keeping the separator out of each
    // tag.
    tags = joinedlist::join(tagTexts());
}

FieldRefusal JoinUsAddEditWidget::refusal() const
{
    // The row order is the order of the checks: with name and telephone both blank, the name is
    // reported. Education and experience are not listed, so they may be sent empty. The values are
    // references to the members, used only during this call.
    const struct {
        const QString &value;
        QWidget *field;
        const char *warning;
    } checks[] = {
        {title, ui->lineEdit_name, "请输入职位名称！"}, {xinzi, ui->lineEdit_salary, "请输入职位薪资！"},
        {address, ui->lineEdit_address, "请输入工作地点！"}, {tel, ui->lineEdit_tel, "请输入联系电话！"},
        {content, ui->textEdit_des, "请输入职位描述！"},
    };
    for (const auto &check : checks) {
        if (fieldrules::isBlank(check.value))
            return fieldRefusal(check.field, QString::fromUtf8(check.warning));
    }
    // The number is published for applicants to call.
    return fieldRefusal(ui->lineEdit_tel, fieldrules::telephoneProblem(QStringLiteral("联系电话"), tel));
}

void JoinUsAddEditWidget::submitData()
{
    // FormSender gets the address of this flag below; while it is set, another press neither reads
    // the form nor sends a second posting.
    if (saving)
        return;
    readForm();
    if (refuse(refusal()))
        return;
    FormBody body;
    body.add(QStringLiteral("title"), title)
        .add(QStringLiteral("xinzi"), xinzi)
        .add(QStringLiteral("xueli"), xueli)
        .add(QStringLiteral("jingyan"), jingyan)
        .add(QStringLiteral("address"), address)
        .add(QStringLiteral("content"), content)
        .add(QStringLiteral("tags"), tags)
        .add(QStringLiteral("tel"), tel);
    if (id.isValid())
        body.add(QStringLiteral("id"), id);
    // Fixed now and captured by value, so the tip names the action that was sent, even if id
    // changes before the reply.
    const bool modify = id.isValid();
    if (auto *request = FormSender(this, &saving).post(modify ? api::mtore_joinusmodify : api::mtore_joinusadd, body)) {
        connect(request, &NetRequestObjecet::loadSuccess, this, [this, modify] {
            emit addOrModifySuccess();
            showTip(modify ? QStringLiteral("修改职位成功！") : QStringLiteral("添加职位成功！"));
        });
    }
}
