#include "EstateBriefWidget.h"

#include "ChooseDealToCommunityWidget.h"
#include "CommunityMapRightShowWidget.h"
#include "EstateListBars.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/AlertWidget.h"
#include "widgets/CommonAddWidget.h"
#include "widgets/QProgressIndicator.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

EstateBriefWidget::EstateBriefWidget(int id, QWidget *parent)
    : QWidget(parent), m_id(id)
{
    resize(850, 680);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftWidget"));
    left->setAttribute(Qt::WA_StyledBackground);
    left->setStyleSheet(QStringLiteral("#leftWidget{background-color:rgb(249,252,252);border-right:1px solid rgb(221,221,221);}"
                                       "QLabel{font:13px \"微软雅黑\";color:rgb(60,60,60);}"));
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(25, 15, 15, 15);
    auto *head = new QHBoxLayout;
    m_name = new QLabel(left);
    m_name->setObjectName(QStringLiteral("nameLabel"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setStyleSheet(QStringLiteral("font:16px \"微软雅黑\";color:rgb(12,145,235);"));
    head->addWidget(m_name, 1);
    auto *remove = new QPushButton(QStringLiteral("删除"), left);
    remove->setObjectName(QStringLiteral("pushButton_delete"));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setStyleSheet(QStringLiteral("color:red;border:1px solid red;border-radius:3px;padding:3px 12px;"));
    head->addWidget(remove);
    auto *close = new QPushButton(QStringLiteral("关闭"), left);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("color:rgb(12,145,235);border:1px solid rgb(12,145,235);border-radius:3px;padding:3px 12px;"));
    head->addWidget(close);
    column->addLayout(head);
    m_lines = new QLabel(left);
    m_lines->setTextFormat(Qt::PlainText);
    m_lines->setWordWrap(true);
    m_lines->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    column->addWidget(m_lines, 1);
    row->addWidget(left, 1);
    m_map = new CommunityMapRightShowWidget(this);
    m_map->setFixedWidth(325);
    row->addWidget(m_map);

    connect(close, &QPushButton::clicked, this, &EstateBriefWidget::closeWidget);
    connect(remove, &QPushButton::clicked, this, &EstateBriefWidget::deleteClick);
    connect(m_map, &CommunityMapRightShowWidget::refreshBaseMsg, this, &EstateBriefWidget::loadCommunity);
    loadCommunity();
}

void EstateBriefWidget::loadCommunity()
{
    const CommunityRecord record = CommunityMessage_DataSqlTable(this).getCommunity(m_id);
    m_name->setText(record.value(QStringLiteral("name")).toString());
    auto orNone = [&record](const char *key) {
        const QString text = record.value(QLatin1String(key)).toString();
        return text.isEmpty() ? QStringLiteral("暂无") : text;
    };
    m_lines->setText(QStringLiteral("别名：%1\n地址：%2-%3-%4\n小区均价：%5元/㎡\n建造年代：%6\n物业公司：%7\n物业费：%8\n小学：%9")
                         .arg(orNone("othrename"), record.value(QStringLiteral("districtname")).toString(),
                              record.value(QStringLiteral("areaname")).toString(),
                              record.value(QStringLiteral("address")).toString(),
                              estatetext::priceNumber(record.value(QStringLiteral("price"))), orNone("years"),
                              orNone("propertycompany"), orNone("propertyfee"), orNone("primaryschool"))
                     + QStringLiteral("\n中学：%1\n备注：%2").arg(orNone("middleschool"), orNone("remark")));
    if (!record.isEmpty())
        m_map->setCommunityData(record);
}

void EstateBriefWidget::deleteClick()
{
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    connect(alert, &AlertWidget::sureClick, this, [this] {
        auto *request = new NetRequestObjecet(this);
        QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
        connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
        connect(request, &NetRequestObjecet::loadSuccess, this, &EstateBriefWidget::dealHouseCount);
        request->download(api::app_communityhousecount, FormBody().add(QStringLiteral("id"), m_id));
    });
    alert->showMessage(QStringLiteral("确定要删除该小区档案吗？"), 2, 1);
}

void EstateBriefWidget::dealHouseCount(const QJsonValue &data)
{
    if (!data.isObject())
        return;
    const int sale = data.toObject().value(QStringLiteral("sellcount")).toVariant().toInt();
    const int rent = data.toObject().value(QStringLiteral("rentcount")).toVariant().toInt();
    if (sale == 0 && rent == 0) {
        deleteDirectly();
        return;
    }
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("处理到其他小区"));
    alert->setCancelText(QStringLiteral("取消"));
    connect(alert, &AlertWidget::sureClick, this, &EstateBriefWidget::chooseDealCommunity);
    alert->showMessage(QStringLiteral("该小区下还有出售房源%1套、出租房源%2套，请先把房源处理到其他小区。").arg(sale).arg(rent), 2, 1);
}

void EstateBriefWidget::deleteDirectly()
{
    auto *request = new NetRequestObjecet(this);
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadFinish, busy, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        auto *store = new BaseSqlObject(nullptr);
        connect(store, &BaseSqlObject::loadDataFinish, store, &QObject::deleteLater);
        store->download_house(true, false);
        emit deleteSuccess();
        showTip(QStringLiteral("删除小区档案成功！"));
    });
    request->download(api::app_communitydelete, FormBody().add(QStringLiteral("id"), m_id).add(QStringLiteral("type"), 1));
}

void EstateBriefWidget::chooseDealCommunity()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(550, 600);
    popup->showWidget(QStringLiteral("选择房源要处理到小区"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *dialog = new ChooseDealToCommunityWidget(this);
    popup->insertContent(0, dialog);
    popup->show();
    QPointer<CommonAddWidget> guard(popup);
    connect(dialog, &ChooseDealToCommunityWidget::deleteAndDealSuccess, this, [this, guard] {
        if (guard)
            guard->closeWidget();
        auto *store = new BaseSqlObject(nullptr);
        connect(store, &BaseSqlObject::loadDataFinish, store, &QObject::deleteLater);
        store->download_house(true, false);
        emit deleteSuccess();
        showTip(QStringLiteral("删除小区档案成功！"));
    });
    dialog->setBeforeId(m_id);
}
