#include "DayWorkServerChooseWidget.h"

#include "DayWorkHouseChooseItemView.h"

#include "DayWorkPeople.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "storage/BaseSqlObject.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QVBoxLayout>

DayWorkServerChooseWidget::DayWorkServerChooseWidget(int kind, const QString &placeholder, int searchHeight,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("QWidget#widget{background-color: rgb(255, 255, 255);}"));
    layout->addWidget(body);
    auto *column = new QVBoxLayout(body);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(1);
    column->setContentsMargins(0, 0, 0, 0);
    lineEdit = new QLineEdit(body);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setFixedHeight(searchHeight);
    lineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit->setStyleSheet(QStringLiteral("border:0px;\nborder-bottom:1px solid rgb(221,221,221);\npadding-left:10px;\nfont: 14px \"微软雅黑\";\n"
                                           "background-color: rgb(255, 255, 255);\n"));
    lineEdit->setPlaceholderText(placeholder);
    contentScrollView = new ScrollListWidget(body);
    contentScrollView->setObjectName(QStringLiteral("contentScrollView"));
    column->addWidget(lineEdit);
    column->addWidget(contentScrollView, 1);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &DayWorkServerChooseWidget::dealList);
    // A search that could not be answered says so and keeps the rows shown.
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(lineEdit, &QLineEdit::textChanged, this, &DayWorkServerChooseWidget::download);
}

void DayWorkServerChooseWidget::setChooseList(const QList<QVariantMap> &list)
{
    chooseList = list;
    download(QString());
}

void DayWorkServerChooseWidget::download(const QString &text)
{
    request->post(url(), body(text));
}

bool DayWorkServerChooseWidget::isLoading() const
{
    return request->isWaiting();
}

void DayWorkServerChooseWidget::dealList(const QJsonValue &value)
{
    if (!replyshape::isPagedList(value, kMaxRows, {QStringLiteral("id")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    records.clear();
    for (const QJsonValue &row : value.toObject().value(QStringLiteral("data")).toArray()) {
        if (row.isObject())
            records.append(row.toObject().toVariantMap());
    }
    showList();
}

QList<DayWorkHouseChooseItemView *> DayWorkServerChooseWidget::rows() const
{
    return daywork::rowsOf<DayWorkHouseChooseItemView>(contentScrollView);
}

int DayWorkServerChooseWidget::judgeHouseIsChoose(int id)
{
    for (int i = 0; i < chooseList.size(); ++i) {
        if (chooseList.at(i).value(QStringLiteral("id")).toInt() == id)
            return i;
    }
    return -1;
}

void DayWorkServerChooseWidget::showList()
{
    contentScrollView->clearItems();
    for (int i = 0; i < records.size(); ++i) {
        const QVariantMap &record = records.at(i);
        const QVariantMap entry = entryOf(record);
        const int id = record.value(QStringLiteral("id")).toInt();
        auto *row = new DayWorkHouseChooseItemView(this);
        contentScrollView->addItem(i, row);
        row->setItemData(id, titleOf(record), infoOf(record), judgeHouseIsChoose(id) != -1);
        connect(row, &DayWorkHouseChooseItemView::chooseID, this, [this, entry](int chosen) {
            if (judgeHouseIsChoose(chosen) != -1)
                return;
            chooseList.append(entry);
            emit chooseValueChange(chooseList);
        });
        connect(row, &DayWorkHouseChooseItemView::removeID, this, [this](int chosen) {
            const int at = judgeHouseIsChoose(chosen);
            if (at == -1)
                return;
            chooseList.removeAt(at);
            emit chooseValueChange(chooseList);
        });
    }
    emit rowsShown();
}

DayWorkCustomerChooseWidget::DayWorkCustomerChooseWidget(int type, QWidget *parent)
    : DayWorkServerChooseWidget(type, QStringLiteral("请输入客户姓名或电话号码搜索"), 40, parent)
{
    setObjectName(QStringLiteral("DayWorkCustomerChooseWidget"));
}

QString DayWorkCustomerChooseWidget::postTitle(const QVariantMap &customer)
{
    QVariantMap title{{QStringLiteral("authorphone"), customer.value(QStringLiteral("authorphone")).toString()},
                      {QStringLiteral("name"), customer.value(QStringLiteral("name")).toString()},
                      {QStringLiteral("phone"), customer.value(QStringLiteral("phone")).toString()},
                      {QStringLiteral("storeid"), customer.value(QStringLiteral("storeid")).toInt()}};
    return BaseSqlObject().mapToJson(title);
}

QString DayWorkCustomerChooseWidget::url() const
{
    return api::app_clientposts;
}

QByteArray DayWorkCustomerChooseWidget::body(const QString &text) const
{
    FormBody body;
    body.add(QStringLiteral("type"), kind()).add(QStringLiteral("gongsitype"), 1);
    if (!text.isEmpty())
        body.add(QStringLiteral("key"), text);
    return body;
}

QString DayWorkCustomerChooseWidget::titleOf(const QVariantMap &record) const
{
    return QStringLiteral("<html><head/><body><p><span style=\" font-size:14px;\">%1 </span>"
                          "<span style=\" font-size:11px; color:#505050;\">%2</span></p></body></html>")
        .arg(replyshape::shown(record.value(QStringLiteral("name")).toString()).toHtmlEscaped(),
             replyshape::shown(record.value(QStringLiteral("phone")).toString()).toHtmlEscaped());
}

QString DayWorkCustomerChooseWidget::infoOf(const QVariantMap &record) const
{
    return replyshape::shown(record.value(QStringLiteral("demand")).toString());
}

QVariantMap DayWorkCustomerChooseWidget::entryOf(const QVariantMap &record) const
{
    QVariantMap entry = record;
    entry.insert(QStringLiteral("post_title"), postTitle(record));
    return entry;
}

DayWorkContractChooseWidget::DayWorkContractChooseWidget(int type, QWidget *parent)
    : DayWorkServerChooseWidget(type, QStringLiteral("请输入楼盘名称搜索"), 35, parent)
{
    setObjectName(QStringLiteral("DayWorkContractChooseWidget"));
}

QString DayWorkContractChooseWidget::signerLine(const QVariantMap &contract)
{
    return QStringLiteral("签约人：%1-%2")
        .arg(replyshape::shown(contract.value(QStringLiteral("store")).toString()),
             replyshape::shown(contract.value(QStringLiteral("qianyuren")).toString()));
}

QString DayWorkContractChooseWidget::url() const
{
    return kind() == 1 ? api::app_scontractrentposts : api::app_scontractposts;
}

QByteArray DayWorkContractChooseWidget::body(const QString &text) const
{
    FormBody body;
    if (!text.isEmpty())
        body.add(QStringLiteral("xiaoqu"), text);
    return body;
}

QString DayWorkContractChooseWidget::titleOf(const QVariantMap &record) const
{
    return replyshape::shown(record.value(QStringLiteral("houseaddress")).toString()).toHtmlEscaped();
}

QString DayWorkContractChooseWidget::infoOf(const QVariantMap &record) const
{
    return signerLine(record);
}

QVariantMap DayWorkContractChooseWidget::entryOf(const QVariantMap &record) const
{
    QVariantMap entry = record;
    entry.insert(QStringLiteral("post_title"), record.value(QStringLiteral("houseaddress")).toString());
    return entry;
}
