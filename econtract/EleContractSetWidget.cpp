#include "econtract/EleContractSetWidget.h"

#include "econtract/EleContractSet_Model.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/kit/FormSender.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/LoadGate.h"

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

// Most picture types a company keeps.
constexpr int kMaxPictureTypes = 500;

// The settings whole: its switches numbers, its texts texts, its picture
// types records. Anything else would show as empty fields and defaults, and
// "应用" would save those over the company's settings. A null data is a
// company that has stored none yet.
bool readableSettings(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return true;
    if (!replyshape::isRecord(value, {QStringLiteral("companyswitch"), QStringLiteral("shenhe")}))
        return false;
    const QJsonObject settings = value.toObject();
    for (const char *key : {"tel", "yingyezhizhao", "companyname", "companysname"}) {
        const QJsonValue text = settings.value(QLatin1String(key));
        if (!text.isUndefined() && !text.isNull() && !text.isString())
            return false;
    }
    const QJsonValue types = settings.value(QStringLiteral("category"));
    if (types.isUndefined() || types.isNull())
        return true;
    if (!types.isArray() || types.toArray().size() > kMaxPictureTypes)
        return false;
    for (const QJsonValue &type : types.toArray()) {
        if (!replyshape::isRecord(type, {QStringLiteral("id")}))
            return false;
    }
    return true;
}

QWidget *setRow(QWidget *parent, const QString &name, QVBoxLayout *column)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    row->setMinimumHeight(40);
    column->addWidget(row);
    return row;
}

QLabel *setLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(110);
    return label;
}

QLineEdit *setLine(const QString &placeholder, const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    edit->setMinimumHeight(32);
    edit->setMaximumWidth(360);
    edit->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid rgb(181,181,181);border-radius:3px;padding:0 6px;}"));
    return edit;
}

} // namespace

EleContractSetWidget::EleContractSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EleContractSetWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("QScrollBar:vertical{width:8px;background:transparent;}"
                                             "QScrollBar::handle:vertical{background:rgb(200,200,200);border-radius:4px;}"));
    auto *panel = new QWidget(scrollArea);
    panel->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    panel->setStyleSheet(QStringLiteral("#scrollAreaWidgetContents{background:white;}"
                                        "QWidget{font: 14px \"微软雅黑\";color: rgb(60,60,60);}"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    QWidget *review = setRow(panel, QStringLiteral("widget_review"), column);
    auto *reviewRow = new QHBoxLayout(review);
    reviewRow->setContentsMargins(0, 0, 0, 0);
    reviewRow->addWidget(setLabel(QStringLiteral("合同审核："), QStringLiteral("label_11"), review));
    radioButton_review_open = new QRadioButton(QStringLiteral("开启"), review);
    radioButton_review_open->setObjectName(QStringLiteral("radioButton_review_open"));
    radioButton_review_close = new QRadioButton(QStringLiteral("关闭"), review);
    radioButton_review_close->setObjectName(QStringLiteral("radioButton_review_close"));
    radioButton_review_open->setChecked(true);
    reviewRow->addWidget(radioButton_review_open);
    reviewRow->addWidget(radioButton_review_close);
    reviewRow->addStretch();

    QWidget *source = setRow(panel, QStringLiteral("widget_source"), column);
    auto *sourceRow = new QHBoxLayout(source);
    sourceRow->setContentsMargins(0, 0, 0, 0);
    sourceRow->addWidget(setLabel(QStringLiteral("公司信息来源："), QStringLiteral("label_8"), source));
    radioButton_company = new QRadioButton(QStringLiteral("同步公司信息"), source);
    radioButton_company->setObjectName(QStringLiteral("radioButton_company"));
    radioButton_self = new QRadioButton(QStringLiteral("自定义"), source);
    radioButton_self->setObjectName(QStringLiteral("radioButton_self"));
    sourceRow->addWidget(radioButton_company);
    sourceRow->addWidget(radioButton_self);
    sourceRow->addStretch();
    // Each pair is its own choice.
    auto *reviewGroup = new QButtonGroup(this);
    reviewGroup->addButton(radioButton_review_open);
    reviewGroup->addButton(radioButton_review_close);
    auto *sourceGroup = new QButtonGroup(this);
    sourceGroup->addButton(radioButton_company);
    sourceGroup->addButton(radioButton_self);

    UserMessage_DataSqlTable users(this);
    const UserMessage_DataSqlTable::UserMessageData user = users.getUserMessage();
    QWidget *notice = setRow(panel, QStringLiteral("widget_3"), column);
    auto *noticeRow = new QHBoxLayout(notice);
    noticeRow->setContentsMargins(0, 0, 0, 0);
    auto *label_3 = new QLabel(notice);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setTextFormat(Qt::PlainText);
    const QString hotline = user.serviceinfo.servicephone;
    label_3->setText(QStringLiteral("  开通电子印章，管控用章风险，让签约更安心%1  ")
                         .arg(hotline.isEmpty() ? QString() : QStringLiteral("，服务热线：%1").arg(hotline)));
    label_3->setStyleSheet(QStringLiteral("QLabel{color: rgb(52,133,234);border:1px solid rgb(52,133,234);"
                                          "border-radius:10px;padding:4px 8px;}"));
    noticeRow->addWidget(label_3);
    noticeRow->addStretch();

    auto *companyBlock = new QWidget(panel);
    companyBlock->setObjectName(QStringLiteral("widget_companymessage"));
    auto *companyColumn = new QVBoxLayout(companyBlock);
    companyColumn->setContentsMargins(0, 0, 0, 0);
    companyColumn->setSpacing(12);
    const struct { const char *label; const char *labelName; const char *placeholder; const char *editName; QLineEdit **edit; } lines[] = {
        {"执业证号：", "label", "请输入执业证号", "lineEdit_cerNum", &lineEdit_cerNum},
        {"公司名称：", "label_6", "请输入公司名称", "lineEdit_company_name", &lineEdit_company_name},
        {"公司简称：", "label_7", "请输入公司简称", "lineEdit_simple_name", &lineEdit_simple_name},
        {"公司联系号码：", "label_2", "请输入公司联系号码", "lineEdit_tel", &lineEdit_tel},
    };
    for (const auto &line : lines) {
        auto *lineRow = new QHBoxLayout;
        lineRow->addWidget(setLabel(QString::fromUtf8(line.label), QLatin1String(line.labelName), companyBlock));
        *line.edit = setLine(QString::fromUtf8(line.placeholder), QLatin1String(line.editName), companyBlock);
        lineRow->addWidget(*line.edit, 1);
        lineRow->addStretch();
        companyColumn->addLayout(lineRow);
    }
    column->addWidget(companyBlock);

    auto *photoBlock = new QWidget(panel);
    photoBlock->setObjectName(QStringLiteral("widget_photoType"));
    auto *photoColumn = new QVBoxLayout(photoBlock);
    photoColumn->setContentsMargins(0, 0, 0, 0);
    auto *photoHead = new QHBoxLayout;
    photoHead->addWidget(setLabel(QStringLiteral("证件图片种类："), QStringLiteral("label_18"), photoBlock));
    photoHead->addStretch();
    auto *cerPhotosAddButton = new QPushButton(QStringLiteral("添加>   "), photoBlock);
    cerPhotosAddButton->setObjectName(QStringLiteral("cerPhotosAddButton"));
    cerPhotosAddButton->setCursor(Qt::PointingHandCursor);
    cerPhotosAddButton->setFlat(true);
    cerPhotosAddButton->setStyleSheet(QStringLiteral("QPushButton{border:0px;color: rgb(0,85,255);text-align:right;}"));
    photoHead->addWidget(cerPhotosAddButton);
    photoColumn->addLayout(photoHead);
    cerPhotosWidget = new ApplicationItemChooseView(photoBlock);
    cerPhotosWidget->setObjectName(QStringLiteral("cerPhotosWidget"));
    photoColumn->addWidget(cerPhotosWidget);
    column->addWidget(photoBlock);
    column->addStretch();
    scrollArea->setWidget(panel);
    outer->addWidget(scrollArea, 1);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget_set"));
    bar->setFixedHeight(60);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#widget_set{background:white;}"
                                      "QPushButton{min-width:60px;max-height:30px;min-height:30px;border:1px solid rgb(221,221,221);"
                                      "color: rgb(58,59,51);border-radius:3px;font: 14px \"微软雅黑\";}"));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 15, 0);
    barRow->setSpacing(20);
    barRow->addStretch();
    auto *pushButton_cancle = new QPushButton(QStringLiteral("取消"), bar);
    pushButton_cancle->setObjectName(QStringLiteral("pushButton_cancle"));
    auto *pushButton_sure = new QPushButton(QStringLiteral("应用"), bar);
    pushButton_sure->setObjectName(QStringLiteral("pushButton_sure"));
    for (QPushButton *button : {pushButton_cancle, pushButton_sure}) {
        button->setCursor(Qt::PointingHandCursor);
        barRow->addWidget(button);
    }
    outer->addWidget(bar);

    connect(pushButton_cancle, &QPushButton::clicked, this, &EleContractSetWidget::closeWidget);
    connect(pushButton_sure, &QPushButton::clicked, this, [this] { submitData(); });
    gate = new LoadGate(this, {pushButton_sure});
    connect(cerPhotosWidget, &ApplicationItemChooseView::modifyItem, this, &EleContractSetWidget::modifyPhotosType);
    connect(cerPhotosWidget, &ApplicationItemChooseView::deleteItem, this, &EleContractSetWidget::deletePhotosType);
    connect(cerPhotosAddButton, &QPushButton::clicked, this, [this] { addCerPhotosType(); });

    // What the user may change decides what is shown; a missing right item is
    // no right.
    if (!user.userinfo.ismanager) {
        review->hide();
        source->hide();
        companyBlock->setVisible(users.getAuthSelected(90));
        photoBlock->setVisible(users.getAuthSelected(92));
    }
    downloadEleSet();
}

void EleContractSetWidget::post(const QString &path, const QByteArray &body, const std::function<void()> &onSuccess)
{
    // A change pressed twice sends once.
    auto *request = FormSender(this).keepRequest().once().post(path, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [onSuccess](QJsonValue) { onSuccess(); });
}

void EleContractSetWidget::downloadEleSet()
{
    auto *request = FormSender(this).keepRequest().post(api::itcontract_getconfig, QByteArray());
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, &EleContractSetWidget::deal_EleSetData);
}

void EleContractSetWidget::deal_EleSetData(QJsonValue value)
{
    if (!gate->take(readableSettings(value)))
        return;
    if (value.isObject()) {
        BaseMessage_SqlTable table(this);
        table.updateValue(QStringLiteral("elecontractset"), table.mapToJson(value.toObject().toVariantMap()));
    }
    auto *model = new EleContractSet_Model(value, this);
    model->deleteLater();
    lineEdit_cerNum->setText(model->yingyezhizhao);
    lineEdit_tel->setText(model->tel);
    lineEdit_company_name->setText(model->companyname);
    lineEdit_simple_name->setText(model->companysname);
    if (model->companyswitch == 0)
        radioButton_company->setChecked(true);
    else if (model->companyswitch == 1)
        radioButton_self->setChecked(true);
    if (model->shenhe == 0)
        radioButton_review_close->setChecked(true);
    else if (model->shenhe == 1)
        radioButton_review_open->setChecked(true);
    QList<QVariantMap> chips;
    for (const EleContractSet_Model::Category &entry : qAsConst(model->category))
        chips.append({{QStringLiteral("id"), entry.id}, {QStringLiteral("title"), entry.name}, {QStringLiteral("modify"), true}});
    cerPhotosWidget->setHouseBookItem(chips, 4);
}

void EleContractSetWidget::submitData()
{
    if (!gate->isOpen())
        return;
    FormBody body;
    body.add(QStringLiteral("tel"), lineEdit_tel->text())
        .add(QStringLiteral("yingyezhizhao"), lineEdit_cerNum->text())
        .add(QStringLiteral("companyswitch"), radioButton_self->isChecked() ? 1 : 0)
        .add(QStringLiteral("companyname"), lineEdit_company_name->text())
        .add(QStringLiteral("companysname"), lineEdit_simple_name->text())
        .add(QStringLiteral("shenhe"), radioButton_review_open->isChecked() ? 1 : 0);
    post(api::itcontract_config, body.toUtf8(), [this] {
        emit setSuccess();
        showTip(QStringLiteral("设置成功！"));
    });
}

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
        if (text.isEmpty()) {
            showWarning(QStringLiteral("请填写内容"));
            return;
        }
        popup->closeWidget();
        accepted(text);
    });
}

void EleContractSetWidget::addCerPhotosType()
{
    askTypeName(QStringLiteral("添加证件图片类型"), QString(), [this](const QString &name) {
        post(api::itcontract_cateadd, FormBody().add(QStringLiteral("name"), name).toUtf8(), [this] { downloadEleSet(); });
    });
}

void EleContractSetWidget::modifyPhotosType(QVariantMap map)
{
    const int id = map.value(QStringLiteral("id")).toInt();
    askTypeName(QStringLiteral("修改证件图片类型"), map.value(QStringLiteral("title")).toString(), [this, id](const QString &name) {
        post(api::itcontract_catemodify, FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("name"), name).toUtf8(),
             [this] { downloadEleSet(); });
    });
}

void EleContractSetWidget::deletePhotosType(int id)
{
    post(api::itcontract_catedelete, FormBody().add(QStringLiteral("id"), id).toUtf8(), [this] { downloadEleSet(); });
}
