#include "DetailPlaceholders.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

QWidget *createModifyHistoryPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("ModifyHistoryPlaceholder"));
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(QStringLiteral("暂无修改记录"), page);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: rgb(140, 140, 140); font: 13px \"微软雅黑\";"));
    layout->addWidget(label);
    return page;
}

void loadModifyHistory(QWidget *page, int id, int type)
{
    if (page) {
        page->setProperty("recordId", id);
        page->setProperty("recordType", type);
    }
}

QWidget *createPhotosEditor(QWidget *parent, int houseId)
{
    Q_UNUSED(parent)
    Q_UNUSED(houseId)
    return nullptr;
}
