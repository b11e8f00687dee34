/*
 * Shows four independent rights as check boxes, with no ranges and nothing that follows a tick.
 * The table kRows fixes the order, and its index links a row to its box and its held map. A click
 * writes "selected" into the map and reports all four; a fill clears the page and then sets what
 * the list holds, without reporting.
 */
#include "PermissionFinancialWidget.h"

#include "core/JsonFields.h"
#include "ui_PermissionFinancialWidget.h"

#include <QCheckBox>

namespace {

struct Row
{
    int id;
    const char *box;
};

const Row kRows[] = {
    {78, "checkBox_addMessage"},
    {79, "checkBox_modifyMessage"},
    {80, "checkBox_list_sort"},
    {81, "checkBox_deleteProduct"},
};

} // namespace

PermissionFinancialWidget::PermissionFinancialWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PermissionFinancialWidget>())
{
    ui->setupUi(this);
    // Boxes and maps grow together in table order, which later lets one index serve kRows, boxes
    // and items.
    for (const Row &row : kRows) {
        boxes << findChild<QCheckBox *>(QLatin1String(row.box));
        items << QVariantMap();
    }
    dealValueChange();
}

void PermissionFinancialWidget::dealValueChange()
{
    for (int index = 0; index < boxes.size(); ++index) {
        connect(boxes.at(index), &QCheckBox::clicked, this, [this, index](bool on) {
            // Only "selected" changes; other keys of a map that came from a fill go back as they
            // arrived.
            items[index].insert(QStringLiteral("selected"), on);
            emit valueChange(items);
        });
    }
}

PermissionFinancialWidget::~PermissionFinancialWidget() = default;

QList<int> PermissionFinancialWidget::itemNumbers()
{
    QList<int> ids;
    for (const Row &row : kRows)
        ids << row.id;
    return ids;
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
        const QVariantMap item = jsonfields::record(element);
        const int id = jsonfields::number(item.value(QStringLiteral("id")));
        for (int i = 0; i < boxes.size(); ++i) {
            if (kRows[i].id != id)
                continue;
            // If an id comes twice in the content, the later element replaces the earlier one.
            items[i] = item;
            // setChecked does not emit clicked, so nothing is reported here.
            boxes.at(i)->setChecked(jsonfields::flag(item.value(QStringLiteral("selected"))));
        }
    }
}
