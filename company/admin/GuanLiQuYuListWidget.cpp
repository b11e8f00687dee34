#include "company/admin/GuanLiQuYuListWidget.h"

#include "ui_GuanLiQuYuListItemView.h"
#include "ui_GuanLiQuYuListWidget.h"

#include "company/CompanyKit.h"

#include "core/ApiPaths.h"
#include "core/FieldRules.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

#include <QPointer>

namespace {
constexpr int kMaxAreaNameLength = 6;
}

GuanLiQuYuListItemView::GuanLiQuYuListItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::GuanLiQuYuListItemView)
{
    ui->setupUi(this);
    ui->label_title->setTextFormat(Qt::PlainText);
    connect(ui->pushButton_modify, &QPushButton::clicked, this, &GuanLiQuYuListItemView::modifyName);
    connect(ui->pushButton_delete, &QPushButton::clicked, this, &GuanLiQuYuListItemView::deleteName);
}

GuanLiQuYuListItemView::~GuanLiQuYuListItemView() = default;

void GuanLiQuYuListItemView::setTitle(const QString &title)
{
    ui->label_title->setText(replyshape::shown(title));
}

GuanLiQuYuListWidget::GuanLiQuYuListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::GuanLiQuYuListWidget)
{
    ui->setupUi(this);
    m_load = new company::PageLoad(this, this, true);
    connect(m_load, &company::PageLoad::succeeded, this, &GuanLiQuYuListWidget::dealQuyuData);
    connect(ui->pushButton_add, &QPushButton::clicked, this, &GuanLiQuYuListWidget::addNewGuanLiQuYu);
    downloadQuYuList();
}

GuanLiQuYuListWidget::~GuanLiQuYuListWidget() = default;

QList<QWidget *> GuanLiQuYuListWidget::rows() const
{
    return ui->widget_list->items();
}

bool GuanLiQuYuListWidget::nameFits(const QString &name)
{
    // Six characters, as the prompt says; a rare character is one.
    return !fieldrules::isBlank(name) && fieldrules::characterCount(name) <= kMaxAreaNameLength;
}

void GuanLiQuYuListWidget::downloadQuYuList()
{
    m_load->post(api::workcenter_getguanliquyu, QByteArray());
}

void GuanLiQuYuListWidget::dealQuyuData(QJsonValue value)
{
    if (!replyshape::isNothing(value)
        && !replyshape::isRowList(value, company::kMostRows, {replyshape::recordKey()})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    m_areas = GuanLiQuYuList_Model::fromJson(value);
    ui->widget_list->clearItems();
    for (int i = 0; i < m_areas.size(); ++i) {
        const GuanLiQuYuList_Model::ItemData area = m_areas.at(i);
        auto *row = new GuanLiQuYuListItemView(ui->widget_list);
        row->setTitle(area.name);
        connect(row, &GuanLiQuYuListItemView::modifyName, this, [this, area] { modifyName(area); });
        connect(row, &GuanLiQuYuListItemView::deleteName, this, [this, area] { deleteName(area); });
        ui->widget_list->addItem(i, row);
    }
}

void GuanLiQuYuListWidget::askName(const GuanLiQuYuList_Model::ItemData &area, bool rename)
{
    // While a change is out the rows ask nothing: the answer of a second box
    // would be refused anyway.
    if (FormSender::isSending(this))
        return;
    auto *box = new AlertWidget;
    box->setInputMode(rename ? QStringLiteral("修改管理区域名称：") : QStringLiteral("管理区域名称："),
                      QStringLiteral("请输入管理区域名称（最多6个字符）"), area.name);
    box->setSureText(rename ? QStringLiteral("修改") : QStringLiteral("添加"));
    connect(box, &AlertWidget::cancleClick, box, &AlertWidget::closeWidget);
    QPointer<GuanLiQuYuListWidget> self(this);
    connect(box, &AlertWidget::sureClick, box, [self, box, area, rename] {
        const QString name = box->inputText();
        if (!nameFits(name)) {
            box->setSubText(QStringLiteral("请输入1-6位的区域名称"));
            return;
        }
        box->closeWidget();
        if (!self)
            return;
        if (!rename) {
            self->submitAddQuYu(name);
            return;
        }
        self->sendChange(api::workcenter_modifyguanliquyu,
                         FormBody().add(QStringLiteral("id"), area.id).add(QStringLiteral("name"), name));
    });
    box->showMessage(QString(), 2, 1);
}

void GuanLiQuYuListWidget::addNewGuanLiQuYu()
{
    askName(GuanLiQuYuList_Model::ItemData(), false);
}

void GuanLiQuYuListWidget::submitAddQuYu(QString name)
{
    sendChange(api::workcenter_addguanliquyu, FormBody().add(QStringLiteral("name"), name));
}

void GuanLiQuYuListWidget::modifyName(GuanLiQuYuList_Model::ItemData area)
{
    askName(area, true);
}

void GuanLiQuYuListWidget::deleteName(GuanLiQuYuList_Model::ItemData area)
{
    if (FormSender::isSending(this))
        return;
    auto *box = new AlertWidget;
    box->setPlainMessage();
    box->setSureText(QStringLiteral("删除"));
    QPointer<GuanLiQuYuListWidget> self(this);
    connect(box, &AlertWidget::sureClick, this, [self, area] {
        if (self)
            self->sendChange(api::workcenter_deleteguanliquyu, FormBody().add(QStringLiteral("id"), area.id));
    });
    box->showMessage(QStringLiteral("您确定要删除该管理区域【%1】吗？").arg(replyshape::shown(area.name)), 2, 1);
}

void GuanLiQuYuListWidget::sendChange(const QString &url, const QByteArray &body)
{
    // One change at a time: a second press (or its asking box) while one is
    // out would add, rename or delete twice.
    auto *request = FormSender(this).coverOn(nullptr).once().post(url, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        downloadQuYuList();
        emit refreshList();
    });
}
