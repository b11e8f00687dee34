#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

class QCheckBox;

// The rights of module 13, the financial products: entering, modifying,
// ordering and deleting products, as four check boxes.
class PermissionFinancialWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int module = 13;

    explicit PermissionFinancialWidget(QWidget *parent = nullptr);

    // The module's content of one job; the page shows that job alone.
    void setPermissionValue(const QVariantList &content);
    QList<QVariantMap> heldItems() const { return items; }

signals:
    void valueChange(QList<QVariantMap> list);

private:
    QList<QCheckBox *> boxes;
    QList<QVariantMap> items;
};
