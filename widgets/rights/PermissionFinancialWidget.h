#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QCheckBox;

namespace Ui {
class PermissionFinancialWidget;
}

// The rights of module 13, the financial products: entering, modifying,
// ordering and deleting products, as four check boxes.
class PermissionFinancialWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int module = 13;

    explicit PermissionFinancialWidget(QWidget *parent = nullptr);
    ~PermissionFinancialWidget() override;

    // The module's content of one job; the page shows that job alone.
    void setPermissionValue(const QVariantList &content);
    QList<QVariantMap> heldItems() const { return items; }
    // The ids of the items heldItems() holds, in its order.
    static QList<int> itemNumbers();

signals:
    void valueChange(QList<QVariantMap> list);

private slots:
    // Each box's click changes its item and reports the module.
    void dealValueChange();

private:
    std::unique_ptr<Ui::PermissionFinancialWidget> ui;
    // In item order.
    QList<QCheckBox *> boxes;
    QList<QVariantMap> items;
};
