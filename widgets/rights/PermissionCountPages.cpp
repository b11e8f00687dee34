/*
 * Holds one item map behind a check box and a count field, and reports it as a one-element list.
 * Clicks and text changes write into the map before valueChange goes out. A fill replaces the map
 * first and sets the controls after it, since setting the text can itself trigger a report. The
 * map page at the end only shows its form.
 */
#include "widgets/rights/PermissionCountPages.h"

#include "core/JsonFields.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/rights/RightsRange.h"

#include "ui_CountRightPage.h"
#include "ui_PermissionMapWidget.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>

CountRightPage::CountRightPage(const QString &objectName, int itemNumber, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::CountRightPage>())
    , id(itemNumber)
{
    // The twin pages share one form; the name set first is the one kept.
    setObjectName(objectName);
    ui->setupUi(this);
    box = ui->checkBox_seeNum;
    edit = ui->lineEdit_seeNum;
    acceptCounts(edit);
    dealValueChange();
}

CountRightPage::~CountRightPage() = default;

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
    // A job whose list lacks the item shows it unticked and without a count,
    // as a new page does, with nothing held or reported for it.
    QList<int> lacked;
    // Only the lacked list matters here; the completed list it returns is not used.
    withLackedItems(list, {id}, &lacked);
    if (!lacked.isEmpty()) {
        item = QVariantMap();
        box->setChecked(false);
        // clear() would otherwise emit textChanged, which would put a count of 0 into the map just
        // emptied and report it.
        const QSignalBlocker quiet(edit);
        edit->clear();
        return;
    }
    for (const QVariant &value : list) {
        const QVariantMap map = jsonfields::record(value);
        if (jsonfields::number(map.value(QStringLiteral("id"))) != id)
            continue;
        item = map;
        box->setChecked(jsonfields::flag(map.value(QStringLiteral("selected"))));
        // Reports from inside setText if the text differs, so the map and the tick are already set
        // by now.
        edit->setText(QString::number(jsonfields::number(map.value(QStringLiteral("count")))));
    }
}

PermissionMapWidget::PermissionMapWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PermissionMapWidget>())
{
    ui->setupUi(this);
}

PermissionMapWidget::~PermissionMapWidget() = default;
