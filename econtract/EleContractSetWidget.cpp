/*
 * Loads the company's e-contract settings into a form, lets the user edit them and posts them
 * back. A reply enters the form through deal_EleSetData: it checks the shape, stores a local copy,
 * then fills the picture types and, unless typesOnly is set, the fields. submitData sends the
 * fields together and needs the gate open, which ties saving to a load that was taken. Picture
 * types are stored one by one as they are added, renamed or deleted, and each such change is
 * followed by reloadTypes.
 */
#include "econtract/EleContractSetWidget.h"
#include "widgets/kit/ListCut.h"
#include "core/FieldRules.h"
#include "ui_EleContractSetWidget.h"

#include "econtract/EleContractSet_Model.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/requests/FormSender.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LoadGate.h"
#include "core/JsonFields.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Most picture types the page shows.
constexpr int kMaxPictureTypes = 500;

// The settings whole: its switches numbers, its texts texts, its picture
// types records, each as the readers read it. Anything else would show as
// empty fields and defaults, and "应用" would save those over the company's
// settings. A null data is a company that has stored none yet.
bool readableSettings(const QJsonValue &value)
{
    // Such a company gets the model's defaults: empty texts, and companyswitch and shenhe at 0,
    // which check radioButton_company and radioButton_review_close.
    if (value.isNull() || value.isUndefined())
        return true;
    if (!replyshape::isRecord(value, {QStringLiteral("companyswitch"), QStringLiteral("shenhe")})
        || !replyshape::hasParts(value, {QStringLiteral("category")}, listcut::maxRowsRead))
        return false;
    const QJsonObject settings = value.toObject();
    // A missing or null text is let through; one that is there but that readText refuses fails the
    // whole reply.
    for (const char *key : {"tel", "yingyezhizhao", "companyname", "companysname"}) {
        const QJsonValue text = settings.value(QLatin1String(key));
        if (!text.isUndefined() && !text.isNull() && !jsonfields::readText(text, nullptr))
            return false;
    }
    for (const QJsonValue &type : jsonfields::list(settings.value(QStringLiteral("category")))) {
        // A type of no id could be neither renamed nor deleted.
        if (!replyshape::isRecord(type, {replyshape::recordKey()}))
            return false;
    }
    return true;
}

} // namespace

// Builds the form, hides what the user has no right to and starts the first load. The gate has to
// exist before downloadEleSet is called, since deal_EleSetData hands it the reply.
EleContractSetWidget::EleContractSetWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::EleContractSetWidget>())
{
    ui->setupUi(this);
    // Each pair is its own choice.
    auto *reviewGroup = new QButtonGroup(this);
    reviewGroup->addButton(ui->radioButton_review_open);
    reviewGroup->addButton(ui->radioButton_review_close);
    auto *sourceGroup = new QButtonGroup(this);
    sourceGroup->addButton(ui->radioButton_company);
    sourceGroup->addButton(ui->radioButton_self);

    UserMessage_DataSqlTable users(this);
    const UserMessage_DataSqlTable::UserMessageData user = users.getUserMessage();
    // With no hotline stored the whole clause is left out of the label, not just the number.
    const QString hotline = user.serviceinfo.servicephone;
    ui->label_3->setText(QStringLiteral("  开通电子印章，管控用章风险，让签约更安心%1  ")
                             .arg(hotline.isEmpty() ? QString() : QStringLiteral("，服务热线：%1").arg(hotline)));

    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &EleContractSetWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, [this] { submitData(); });
    gate = new LoadGate(this, {ui->pushButton_sure});
    connect(ui->cerPhotosWidget, &ApplicationItemChooseView::modifyItem, this, &EleContractSetWidget::modifyPhotosType);
    connect(ui->cerPhotosWidget, &ApplicationItemChooseView::deleteItem, this, &EleContractSetWidget::deletePhotosType);
    connect(ui->cerPhotosAddButton, &QPushButton::clicked, this, [this] { addCerPhotosType(); });

    // What the user may change decides what is shown; a missing right item is
    // no right.
    if (!user.userinfo.ismanager) {
        // Review and source are shown to managers alone, whatever rights the user holds; the other
        // two rows each hang on a right of their own.
        ui->widget_review->hide();
        ui->widget_source->hide();
        ui->widget_companymessage->setVisible(users.getAuthSelected(90));
        ui->widget_photoType->setVisible(users.getAuthSelected(92));
    }
    downloadEleSet();
}

EleContractSetWidget::~EleContractSetWidget() = default;

QLineEdit *EleContractSetWidget::cerNumEdit() const { return ui->lineEdit_cerNum; }
QLineEdit *EleContractSetWidget::companyNameEdit() const { return ui->lineEdit_company_name; }
QLineEdit *EleContractSetWidget::simpleNameEdit() const { return ui->lineEdit_simple_name; }
QLineEdit *EleContractSetWidget::telEdit() const { return ui->lineEdit_tel; }
QRadioButton *EleContractSetWidget::reviewOpenButton() const { return ui->radioButton_review_open; }
QRadioButton *EleContractSetWidget::reviewCloseButton() const { return ui->radioButton_review_close; }
QRadioButton *EleContractSetWidget::companyButton() const { return ui->radioButton_company; }
QRadioButton *EleContractSetWidget::selfButton() const { return ui->radioButton_self; }
ApplicationItemChooseView *EleContractSetWidget::photoTypesView() const { return ui->cerPhotosWidget; }

// Sends one change and runs onSuccess when the reply reports success. onSuccess is copied into the
// lambda because post returns before the reply comes; with this as the receiver the call is
// dropped if the page is destroyed first.
void EleContractSetWidget::post(const QString &path, const QByteArray &body, const std::function<void()> &onSuccess)
{
    // A change pressed twice sends once.
    auto *request = FormSender(this).keepRequest().once().post(path, body);
    // Without a request there is no reply to wait for, so onSuccess does not run for this press.
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [onSuccess](QJsonValue) { onSuccess(); });
}

// The full load: its reply is handled with typesOnly unset, so it overwrites the form's fields,
// typed entries included.
void EleContractSetWidget::downloadEleSet()
{
    auto *request = FormSender(this).keepRequest().post(api::itcontract_getconfig, QByteArray());
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, &EleContractSetWidget::deal_EleSetData);
}

// Asks for the same settings as downloadEleSet, but handles the reply in a lambda that can limit
// it to the picture types.
void EleContractSetWidget::reloadTypes()
{
    auto *request = FormSender(this).keepRequest().post(api::itcontract_getconfig, QByteArray());
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](QJsonValue value) {
        // Typed entries are the user's until "应用" or "取消": adding a
        // picture type used to put the stored ones back over them. A page
        // whose first load never arrived whole has none of its own yet.
        typesOnly = gate->isOpen();
        // typesOnly is settled before this call, since deal_EleSetData hands the reply to the same
        // gate.
        deal_EleSetData(value);
        // The flag is meant for this one call; left set, a later full load would skip the fields.
        typesOnly = false;
    });
}

// Applies a settings reply in a fixed order: gate, local copy, picture types, fields. A reply the
// gate turns down leaves the form and the stored copy as they were.
void EleContractSetWidget::deal_EleSetData(QJsonValue value)
{
    if (!gate->take(readableSettings(value)))
        return;
    if (value.isObject()) {
        BaseMessage_SqlTable table(this);
        // The whole object is stored, keys the form does not show included, and also on a reload
        // for the types alone. A null reply is no object and leaves the stored copy untouched.
        table.updateValue(QStringLiteral("elecontractset"), table.mapToJson(value.toObject().toVariantMap()));
    }
    auto *model = new EleContractSet_Model(value, this);
    // deleteLater only schedules the deletion for the event loop, so the model stays usable to the
    // end of this function.
    model->deleteLater();
    // More picture types than the page shows are cut, and told.
    int leftOut = 0;
    QList<QVariantMap> chips;
    // modifyPhotosType reads the id and title keys from the map the view sends, so a key renamed
    // here has to be renamed there too.
    for (const EleContractSet_Model::Category &entry : listcut::firstOf(model->category, kMaxPictureTypes, &leftOut))
        chips.append({{QStringLiteral("id"), qlonglong(entry.id.value())}, {QStringLiteral("title"), entry.name}, {QStringLiteral("modify"), true}});
    ui->cerPhotosWidget->setHouseBookItem(chips, 4);
    listcut::tellLeftOut(this, leftOut);
    if (typesOnly)
        return;
    ui->lineEdit_cerNum->setText(model->yingyezhizhao);
    ui->lineEdit_tel->setText(model->tel);
    ui->lineEdit_company_name->setText(model->companyname);
    ui->lineEdit_simple_name->setText(model->companysname);
    // The same 0 and 1 that submitData sends. Another value, such as 2, matches neither branch and
    // leaves the choice as it stood.
    if (model->companyswitch == 0)
        ui->radioButton_company->setChecked(true);
    else if (model->companyswitch == 1)
        ui->radioButton_self->setChecked(true);
    // The open button stands for 1 here and in submitData; swapping one without the other would
    // turn the review switch round on each save.
    if (model->shenhe == 0)
        ui->radioButton_review_close->setChecked(true);
    else if (model->shenhe == 1)
        ui->radioButton_review_open->setChecked(true);
}

// Checks the telephone first, so a wrong number is told at its field even while the gate is
// closed. Nothing is sent until both checks pass.
void EleContractSetWidget::submitData()
{
    // The number is printed on every contract for the parties to call.
    if (refuse(fieldRefusal(ui->lineEdit_tel,
                            fieldrules::telephoneProblem(QStringLiteral("公司联系号码"), ui->lineEdit_tel->text()))))
        return;
    if (!gate->isOpen())
        return;
    // The form's fields all go out, hidden ones too. With radioButton_self checked and review
    // closed the body holds companyswitch 1 and shenhe 0; a pair with neither button checked sends
    // 0.
    FormBody body;
    body.add(QStringLiteral("tel"), ui->lineEdit_tel->text())
        .add(QStringLiteral("yingyezhizhao"), ui->lineEdit_cerNum->text())
        .add(QStringLiteral("companyswitch"), ui->radioButton_self->isChecked() ? 1 : 0)
        .add(QStringLiteral("companyname"), ui->lineEdit_company_name->text())
        .add(QStringLiteral("companysname"), ui->lineEdit_simple_name->text())
        .add(QStringLiteral("shenhe"), ui->radioButton_review_open->isChecked() ? 1 : 0);
    // setSuccess tells listeners outside the page. The form is not loaded again and keeps what the
    // user entered.
    post(api::itcontract_config, body.toUtf8(), [this] {
        emit setSuccess();
        showTip(QStringLiteral("设置成功！"));
    });
}

// Shows the entry and returns at once; the answer comes later through accepted. That is why
// accepted is captured by copy: the object behind the reference may be gone by the time the user
// confirms.
void EleContractSetWidget::askTypeName(const QString &title, const QString &preset,
                                       const std::function<void(QString)> &accepted)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(240, 130);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *input = new AddNewTagWidget(this);
    if (!preset.isEmpty())
        input->setText(preset);
    popup->insertContent(0, input);
    popup->show();
    connect(input, &AddNewTagWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(input, &AddNewTagWidget::sureClick, popup, [popup, input, accepted] {
        const QString text = input->getText();
        // A blank entry is told at the input and the pop-up stays open, so accepted is not called
        // with blank text.
        if (fieldrules::isBlank(text)) {
            warnAt(input, QStringLiteral("请填写内容"));
            return;
        }
        // The text was read before closing, so accepted does not depend on the input still being
        // there.
        popup->closeWidget();
        accepted(text);
    });
}

// The reload after success brings the new type with the id the server gave it, which renaming and
// deleting it need.
void EleContractSetWidget::addCerPhotosType()
{
    askTypeName(QStringLiteral("添加证件图片类型"), QString(), [this](const QString &name) {
        post(api::itcontract_cateadd, FormBody().add(QStringLiteral("name"), name).toUtf8(), [this] { reloadTypes(); });
    });
}

// The id is taken from the chip's map now and held by the lambda, so a reload while the pop-up is
// open cannot change which type is renamed.
void EleContractSetWidget::modifyPhotosType(QVariantMap map)
{
    const RecordId id = RecordId::of(map.value(QStringLiteral("id")));
    askTypeName(QStringLiteral("修改证件图片类型"), jsonfields::text(map.value(QStringLiteral("title"))), [this, id](const QString &name) {
        post(api::itcontract_catemodify, FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("name"), name).toUtf8(),
             [this] { reloadTypes(); });
    });
}

void EleContractSetWidget::deletePhotosType(RecordId id)
{
    // A type of no id is no type the server knows: no delete goes out.
    if (!id.isValid()) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    post(api::itcontract_catedelete, FormBody().add(QStringLiteral("id"), id).toUtf8(), [this] { reloadTypes(); });
}
