#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QComboBox;

// The customer book page of a job's rights (module 3): thirteen items, each
// a check box, with a data range and sub-option boxes where the item has
// them. The page keeps one item map per item, writes the user's changes into
// it and reports all thirteen maps; filling reports nothing.
class PermissionCustomerBookWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PermissionCustomerBookWidget(QWidget *parent = nullptr);
    ~PermissionCustomerBookWidget() override;

    // The item ids in the fixed order of the reported list.
    static const QList<int> &itemIds();

    void setPermissionList(const QVariantList &items);
    QList<QVariantMap> valueList() const { return items.toList(); }

    QCheckBox *itemBox(int id) const;
    QComboBox *rangeBox(int id) const;

signals:
    void valueChange(QList<QVariantMap> list);

private:
    void userChanged(int slot);

    QVector<QVariantMap> items;
    QVector<QCheckBox *> boxes;
    QVector<QComboBox *> ranges;
    QVector<QList<QCheckBox *>> sons;
    bool filling = false;
};
