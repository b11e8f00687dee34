#include "PermissionFinancialWidget.h"

#include "RightsPageRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct Row
{
    int id;
    const char *widget;
    const char *box;
    const char *text;
};

const Row kRows[] = {
    {78, "widget_addMessage", "checkBox_addMessage", "金融产品信息录入"},
    {79, "widget_modifyMessage", "checkBox_modifyMessage", "金融产品信息修改"},
    {80, "widget_list_sort", "checkBox_list_sort", "金融产品排序"},
    {81, "widget_deleteProduct", "checkBox_deleteProduct", "金融产品删除"},
};

} // namespace

PermissionFinancialWidget::PermissionFinancialWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PermissionFinancialWidget"));
    resize(729, 660);
    QWidget *contents = nullptr;
    QVBoxLayout *rows = buildRightsRows(this, QString(), &contents);
    for (const Row &row : kRows) {
        auto *line = new QWidget(contents);
        line->setObjectName(QLatin1String(row.widget));
        line->setFixedHeight(40);
        auto *layout = new QHBoxLayout(line);
        layout->setSpacing(0);
        layout->setContentsMargins(30, 0, 10, 0);
        auto *box = new QCheckBox(QString::fromUtf8(row.text), line);
        box->setObjectName(QLatin1String(row.box));
        box->setCursor(Qt::PointingHandCursor);
        layout->addWidget(box);
        rows->addWidget(line);
        const int index = boxes.size();
        boxes << box;
        items << QVariantMap();
        connect(box, &QCheckBox::clicked, this, [this, index](bool on) {
            items[index].insert(QStringLiteral("selected"), on);
            emit valueChange(items);
        });
    }
    rows->addStretch(1);
}

void PermissionFinancialWidget::setPermissionValue(const QVariantList &content)
{
    // A job shows its own rights only: what its list lacks starts unticked
    // and unheld, never as the job shown before left it.
    for (int i = 0; i < boxes.size(); ++i) {
        items[i] = QVariantMap();
        boxes.at(i)->setChecked(false);
    }
    for (const QVariant &element : content) {
        const QVariantMap item = element.toMap();
        const int id = item.value(QStringLiteral("id")).toInt();
        for (int i = 0; i < boxes.size(); ++i) {
            if (kRows[i].id != id)
                continue;
            items[i] = item;
            boxes.at(i)->setChecked(item.value(QStringLiteral("selected")).toBool());
        }
    }
}
