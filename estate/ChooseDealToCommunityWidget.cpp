#include "ChooseDealToCommunityWidget.h"

#include "ChooseXiaoQuWidget.h"

#include "core/ReplyShape.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/kit/ReturnPresses.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

ChooseDealToCommunityWidget::ChooseDealToCommunityWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(410, 691);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("widget"));
    body->setStyleSheet(QStringLiteral("background-color:white;font:14px \"微软雅黑\";"));
    grid->addWidget(body);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 10);
    auto *bar = new QHBoxLayout;
    m_edit = new QLineEdit(body);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    m_edit->setPlaceholderText(QStringLiteral("请输入小区名称、地址或拼音"));
    m_edit->setMinimumHeight(32);
    bar->addWidget(m_edit, 1);
    m_button = new QToolButton(body);
    m_button->setObjectName(QStringLiteral("toolButton"));
    m_button->setText(QStringLiteral("搜索"));
    m_button->setMaximumWidth(60);
    m_button->setMinimumHeight(32);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(QStringLiteral("border:0px;color:white;background-color:rgb(12,145,235);"));
    bar->addWidget(m_button);
    column->addLayout(bar);
    m_list = new ScrollListWidget(body);
    m_list->setObjectName(QStringLiteral("resultListWidget"));
    column->addWidget(m_list, 1);

    connect(m_edit, &QLineEdit::textChanged, this, &ChooseDealToCommunityWidget::searchCommunity);
    connect(m_button, &QToolButton::clicked, this, &ChooseDealToCommunityWidget::searchCommunity);
    pressOnReturn(m_edit, m_button);
    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &ChooseDealToCommunityWidget::searchCommunity);
    timer->start(50);
}

void ChooseDealToCommunityWidget::setBeforeId(int id)
{
    m_beforeId = id;
}

void ChooseDealToCommunityWidget::searchCommunity()
{
    CommunitySearchParam param;
    param.fuzzyText = m_edit->text();
    auto *table = new CommunityMessage_DataSqlTable(this);
    m_results = table->getCommunityList(param, 1, 20,
                                        {"id", "name", "districtname", "areaname", "othrename", "address", "complete"});
    table->deleteLater();
    showList();
}

void ChooseDealToCommunityWidget::showList()
{
    m_list->clearItems();
    int position = 0;
    for (QVariantMap record : qAsConst(m_results)) {
        if (record.value(QStringLiteral("id")).toInt() == m_beforeId)
            continue;   // the estate being deleted never takes over its own listings
        auto *row = new ChooseXiaoQuItemView(this);
        m_list->addItem(position++, row);
        connect(row, &ChooseXiaoQuItemView::clickItem, this, &ChooseDealToCommunityWidget::clickItem);
        record.insert(QStringLiteral("othername"), record.value(QStringLiteral("othrename")));
        row->setItemData(record);
    }
}

void ChooseDealToCommunityWidget::clickItem(QVariantMap map)
{
    m_afterId = map.value(QStringLiteral("id")).toInt();
    if (m_beforeId <= 0 || m_afterId <= 0 || m_afterId == m_beforeId)
        return;
    auto *request = FormSender(this, &m_busy)
                        .post(api::app_communityHousecount2, FormBody()
                                                                 .add(QStringLiteral("communityid"), m_beforeId)
                                                                 .add(QStringLiteral("newcommunityid"), m_afterId));
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &ChooseDealToCommunityWidget::checkRepeatResult);
}

void ChooseDealToCommunityWidget::checkRepeatResult(QJsonValue value)
{
    int sale = 0;
    int rent = 0;
    if (!replyshape::countOf(value, QStringLiteral("repsellcount"), &sale)
        || !replyshape::countOf(value, QStringLiteral("reprentcount"), &rent)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    if (sale == 0 && rent == 0) {
        deleteCommunity(m_beforeId, m_afterId);
        return;
    }
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("继续处理"));
    connect(alert, &AlertWidget::sureClick, this, [this] { deleteCommunity(m_beforeId, m_afterId); });
    alert->showMessage(
        QStringLiteral("<html><head/><body><p><span style=\" font-size:14px; color:#000000;\">选择的小区与要删除的小区存在重复出售%1套、"
                       "出租%2套，是否继续处理？</span><span style=\" font-size:14px; font-weight:600; color:#ff0000;\">"
                       "(注:继续处理重复房源会转变成待处理房源，需要房源发布者重新手动操作提交)</span></p></body></html>")
            .arg(sale)
            .arg(rent),
        2, 1);
}

void ChooseDealToCommunityWidget::deleteCommunity(int beforeID, int afterID)
{
    // The dimmed overlay blocks the dialog until the merge has answered.
    // "继续处理" pressed twice sends one merge.
    auto *request = FormSender(this).once().post(api::app_communitydelete,
                                                 FormBody()
                                                     .add(QStringLiteral("id"), beforeID)
                                                     .add(QStringLiteral("type"), 0)
                                                     .add(QStringLiteral("newcommunityid"), afterID));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, beforeID] {
        auto *table = new CommunityMessage_DataSqlTable(this);
        table->deleteCommunity(beforeID);
        table->deleteLater();
        emit deleteAndDealSuccess();
    });
}
