#include "estate/EstateArchiveLeastPage.h"

#include "apphost/EstateFormOpeners.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "widgets/AlertWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString captionLine(const QString &caption, const QString &value)
{
    return QStringLiteral("<tr><td style=\"color:#8c8c8c;padding:4px 12px 4px 0;\">%1</td><td>%2</td></tr>")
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

    // The building map panel of the estate archive takes this place once it
    // is wired in; until then a plain frame holds it.
    auto *mapPlaceholder = new QLabel(QStringLiteral("楼栋地图"), this);
    mapPlaceholder->setObjectName(QStringLiteral("mapPanelPlaceholder"));
    mapPlaceholder->setAlignment(Qt::AlignCenter);
    mapPlaceholder->setMinimumHeight(180);
    mapPlaceholder->setStyleSheet(QStringLiteral("border:1px dashed rgb(200,200,200);color: rgb(140,140,140);"
                                                 "background-color: rgb(248, 251, 253);"));
    layout->addWidget(mapPlaceholder, 1);

    connect(editButton, &QPushButton::clicked, this, &EstateArchiveLeastPage::editClick);
    connect(deleteButton, &QPushButton::clicked, this, &EstateArchiveLeastPage::deleteClick);
}

void EstateArchiveLeastPage::loadCommunity(int id)
{
    estateId = id;
    CommunityMessage_DataSqlTable table;
    record = table.getCommunity(id);
    fill();
}

void EstateArchiveLeastPage::fill()
{
    const auto text = [this](const char *key) { return record.value(QLatin1String(key)).toString(); };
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
    const EstateArchiveFormOpener open = estateArchiveFormOpener();
    if (!open || record.isEmpty())
        return;
    open(this, record, false, [this] { loadCommunity(estateId); });
}

void EstateArchiveLeastPage::deleteClick()
{
    // Deleting goes through the merge dialog, which moves the estate's
    // listings first; it is installed with the estate archive.
    const EstateMergeOpener merge = estateMergeOpener();
    if (!merge) {
        showWarning(QStringLiteral("删除小区档案前需先合并其房源，合并功能暂未开放！"));
        return;
    }
    merge(this, estateId, [this] {
        showTip(QStringLiteral("删除小区档案成功！"));
        emit deleteSuccess();
    });
}
