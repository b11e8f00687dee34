#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;

namespace Ui {
class PermissionMicroWebSiteWidget;
}

// The rights of module 12, the micro website: twelve check boxes, four of
// them with the range of records the right covers.
class PermissionMicroWebSiteWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int module = 12;

    explicit PermissionMicroWebSiteWidget(QWidget *parent = nullptr);
    ~PermissionMicroWebSiteWidget() override;

    // The module's content of one job; the page shows that job alone.
    void setPermissionValue(const QVariantList &content);
    QList<QVariantMap> heldItems() const { return items; }
    // The ids of the items heldItems() holds, in its order.
    static QList<int> itemNumbers();

signals:
    void valueChange(QList<QVariantMap> list);

private slots:
    void dealValueChange();

private:
    std::unique_ptr<Ui::PermissionMicroWebSiteWidget> ui;
    // In item order.
    QList<QCheckBox *> boxes;
    QList<QComboBox *> ranges;   // null where the item has no range
    QList<QVariantMap> items;
};
