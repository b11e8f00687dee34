#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QComboBox;

// The rights of module 12, the micro website: twelve check boxes, four of
// them with the range of records the right covers.
class PermissionMicroWebSiteWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int module = 12;

    explicit PermissionMicroWebSiteWidget(QWidget *parent = nullptr);

    // The module's content of one job; the page shows that job alone.
    void setPermissionValue(const QVariantList &content);
    QList<QVariantMap> heldItems() const { return items; }

signals:
    void valueChange(QList<QVariantMap> list);

private slots:
    void dealValueChange();

private:
    QList<QCheckBox *> boxes;
    QList<QComboBox *> ranges;   // null where the item has no range
    QList<QVariantMap> items;
};
