#include "widgets/rights/PermissionCountPages.h"

#include "widgets/controls/NumberInput.h"
#include "widgets/rights/RightsPageRows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CountRightPage::CountRightPage(const QString &objectName, int itemId, QWidget *parent)
    : QWidget(parent)
    , id(itemId)
{
    setObjectName(objectName);
    resize(565, 550);
    QWidget *contents = nullptr;
    QVBoxLayout *column = buildRightsRows(this, QString(), &contents);
    auto *row = new QWidget(contents);
    row->setObjectName(QStringLiteral("widget_seeNum"));
    row->setFixedHeight(40);
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(0);
    layout->setContentsMargins(30, 0, 10, 0);
    box = new QCheckBox(QStringLiteral("限制每天查看条数"), row);
    box->setObjectName(QStringLiteral("checkBox_seeNum"));
    box->setCursor(Qt::PointingHandCursor);
    layout->addWidget(box, 1);
    edit = new QLineEdit(row);
    edit->setObjectName(QStringLiteral("lineEdit_seeNum"));
    edit->setMaximumSize(60, 30);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setStyleSheet(QStringLiteral("border:1px solid rgb(121,121,121);"));
    edit->setAlignment(Qt::AlignCenter);
    acceptCounts(edit);
    layout->addWidget(edit);
    auto *unit = new QLabel(QStringLiteral("条"), row);
    unit->setObjectName(QStringLiteral("label"));
    unit->setMaximumWidth(30);
    unit->setAlignment(Qt::AlignCenter);
    layout->addWidget(unit);
    column->addWidget(row);
    column->addStretch(1);
    dealValueChange();
}

void CountRightPage::dealValueChange()
{
    connect(box, &QCheckBox::clicked, this, [this](bool checked) {
        item.insert(QStringLiteral("selected"), checked);
        emit valueChange(permissionList());
    });
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool ok = false;
        const int count = text.toInt(&ok, 10);
        item.insert(QStringLiteral("count"), ok ? count : 0);
        emit valueChange(permissionList());
    });
}

void CountRightPage::setPermissionList(const QVariantList &list)
{
    for (const QVariant &value : list) {
        const QVariantMap map = value.toMap();
        if (map.value(QStringLiteral("id")).toInt() != id)
            continue;
        item = map;
        box->setChecked(map.value(QStringLiteral("selected")).toBool());
        edit->setText(QString::number(map.value(QStringLiteral("count")).toInt()));
    }
}

PermissionMapWidget::PermissionMapWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PermissionMapWidget"));
    resize(565, 550);
}
