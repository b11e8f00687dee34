#include "estate/EstateArchiveLeastPage.h"
#include "widgets/requests/FormSender.h"

#include "estate/ChooseDealToCommunityWidget.h"
#include "estate/CommunityMapRightShowWidget.h"
#include "estate/EstateForms.h"

#include "core/ReplyShape.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString captionLine(const QString &caption, const QString &value)
{
    // Both cells keep the same padding above and below: a cell without it
    // would set its value 4 px above its caption.
    return QStringLiteral("<tr><td style=\"color:#8c8c8c;padding:4px 12px 4px 0;\">%1</td>"
                          "<td style=\"padding:4px 0;\">%2</td></tr>")
        .arg(caption, value.isEmpty() ? QStringLiteral("暂无") : value.toHtmlEscaped());
}

} // namespace

EstateArchiveLeastPage::EstateArchiveLeastPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EstateArchiveLeastPage"));
    setStyleSheet(QStringLiteral("QLabel{font: 14px \"微软雅黑\"; color: rgb(60, 60, 60);}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 15, 30, 15);
    auto *top = new QHBoxLayout;
    title = new QLabel(this);
    title->setObjectName(QStringLiteral("label_name"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font: bold 18px \"微软雅黑\";"));
    editButton = new QPushButton(QStringLiteral("修改"), this);
    editButton->setObjectName(QStringLiteral("pushButton_edit"));
    deleteButton = new QPushButton(QStringLiteral("删除"), this);
    deleteButton->setObjectName(QStringLiteral("pushButton_delete"));
    for (QPushButton *button : {editButton, deleteButton}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(60, 26);
        button->setStyleSheet(QStringLiteral("color: rgb(12, 145, 235);border:1px solid rgb(12, 145, 235);"
                                             "border-radius:3px;font: 13px \"微软雅黑\";"));
    }
    top->addWidget(title, 1);
    top->addWidget(editButton);
    top->addWidget(deleteButton);
    layout->addLayout(top);

    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("label_summary"));
    summary->setTextFormat(Qt::RichText);
    summary->setWordWrap(true);
    summary->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(summary);

    // The buildings on the map, editable with the right to edit buildings.
    mapPanel = new CommunityMapRightShowWidget(this);
    mapPanel->setMinimumHeight(260);
    layout->addWidget(mapPanel, 1);
    connect(mapPanel, &CommunityMapRightShowWidget::refreshBaseMsg, this, [this] { loadCommunity(estateId); });

    connect(editButton, &QPushButton::clicked, this, &EstateArchiveLeastPage::editClick);
    connect(deleteButton, &QPushButton::clicked, this, &EstateArchiveLeastPage::deleteClick);
}

void EstateArchiveLeastPage::loadCommunity(RecordId id)
{
    estateId = id;
    CommunityMessage_DataSqlTable table;
    record = table.getCommunity(id);
    fill();
    if (!record.isEmpty())
        mapPanel->setCommunityData(record);
}

void EstateArchiveLeastPage::fill()
{
    const auto text = [this](const char *key) { return jsonfields::text(record.value(QLatin1String(key))); };
    title->setText(record.isEmpty() ? QStringLiteral("未找到该小区档案") : text("name"));
    QString place = text("districtname");
    if (!text("areaname").isEmpty())
        place += QStringLiteral("-") + text("areaname");
    if (!text("address").isEmpty())
        place += QStringLiteral(" ") + text("address");
    QString rows;
    rows += captionLine(QStringLiteral("别名"), text("othrename"));
    rows += captionLine(QStringLiteral("坐落位置"), place.trimmed());
    rows += captionLine(QStringLiteral("建筑年代"), text("years"));
    rows += captionLine(QStringLiteral("绿化率"), text("green"));
    rows += captionLine(QStringLiteral("开发商"), text("buildingcompany"));
    rows += captionLine(QStringLiteral("物业公司"), text("propertycompany"));
    rows += captionLine(QStringLiteral("物业费"), text("propertyfee"));
    rows += captionLine(QStringLiteral("小学"), text("primaryschool"));
    rows += captionLine(QStringLiteral("中学"), text("middleschool"));
    rows += captionLine(QStringLiteral("备注"), text("remark"));
    summary->setText(QStringLiteral("<table>%1</table>").arg(rows));
    editButton->setEnabled(!record.isEmpty());
    deleteButton->setEnabled(!record.isEmpty());
}

QString EstateArchiveLeastPage::summaryText() const
{
    return summary->text();
}

void EstateArchiveLeastPage::editClick()
{
    if (record.isEmpty())
        return;
    QPointer<EstateArchiveLeastPage> self(this);
    estateforms::openArchiveForm(this, record, false, [self] {
        if (self)
            self->loadCommunity(self->estateId);
    });
}

// An estate without listings is deleted at once; one with listings first
// moves them to another estate through the merge dialog.
void EstateArchiveLeastPage::deleteClick()
{
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    connect(alert, &AlertWidget::sureClick, this, [this] {
        if (auto *request = FormSender(this).once().post(api::app_communityhousecount,
                                                           FormBody().add(QStringLiteral("id"), estateId)))
            connect(request, &NetRequestObjecet::loadSuccess, this, &EstateArchiveLeastPage::dealHouseCount);
    });
    alert->showMessage(QStringLiteral("确定要删除该小区档案吗？"), 2, 1);
}

void EstateArchiveLeastPage::dealHouseCount(const QJsonValue &data)
{
    int sale = 0;
    int rent = 0;
    if (!replyshape::countOf(data, QStringLiteral("sellcount"), &sale)
        || !replyshape::countOf(data, QStringLiteral("rentcount"), &rent)) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    if (sale == 0 && rent == 0) {
        deleteDirectly();
        return;
    }
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("处理到其他小区"));
    alert->setCancelText(QStringLiteral("取消"));
    connect(alert, &AlertWidget::sureClick, this, &EstateArchiveLeastPage::chooseDealCommunity);
    alert->showMessage(QStringLiteral("该小区下还有出售房源%1套、出租房源%2套，请先把房源处理到其他小区。").arg(sale).arg(rent), 2, 1);
}

void EstateArchiveLeastPage::deleteDirectly()
{
    if (auto *request = FormSender(this).once().post(
            api::app_communitydelete, FormBody().add(QStringLiteral("id"), estateId).add(QStringLiteral("type"), 1)))
        connect(request, &NetRequestObjecet::loadSuccess, this, &EstateArchiveLeastPage::deleted);
}

void EstateArchiveLeastPage::chooseDealCommunity()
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
        deleted();
    });
    dialog->setBeforeId(estateId);
}

void EstateArchiveLeastPage::deleted()
{
    auto *store = new BaseSqlObject(nullptr);
    connect(store, &BaseSqlObject::loadDataFinish, store, &QObject::deleteLater);
    store->download_house(true, false);
    showTip(QStringLiteral("删除小区档案成功！"));
    emit deleteSuccess();
}
