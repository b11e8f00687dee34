#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

#include <memory>

class CustomComboBox;
class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace Ui {
class PermissionHouseBookWidget;
}

// The house book page of a job's rights (module 2): 32 permission items, each
// a check box with, where the item has one, a data range, a number or a group
// of sub-option boxes. The page holds one item map per item, writes the
// user's every change into it and then reports all 32 maps; what the fill
// routine or a dependent row sets is never reported on its own.
//
//   auto *page = new PermissionHouseBookWidget(dialog);
//   connect(page, &PermissionHouseBookWidget::valueChange, dialog, &Dialog::mergeHouseBookItems);
//   page->setPermissionList(moduleTwo.value("content").toList());
class PermissionHouseBookWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PermissionHouseBookWidget(QWidget *parent = nullptr);
    ~PermissionHouseBookWidget() override;

    // The item ids in the fixed order of the reported list.
    static const QList<int> &itemNumbers();

    // Takes the module's content: each element of a known id becomes that
    // item's map and sets its controls; other ids are ignored, and an item
    // the list lacks shows as on a new page, with nothing held. Reports
    // nothing.
    void setPermissionList(const QVariantList &list);
    // The 32 held item maps in the fixed order; an item never filled nor
    // touched is an empty map.
    QList<QVariantMap> valueList() const;

signals:
    void valueChange(QList<QVariantMap> list);

public slots:
    void dealValueChange();
    // The row of items 11 and 112 follows item 9.
    void followChange(bool choose);

private:
    void addBoxs(QList<QCheckBox *> &boxList, QGridLayout *layout, int type, const QStringList &allList);
    void changeFollow(QWidget *widget, QList<QCheckBox *> &boxList, int slot, bool choose);
    void sonBoxsChoose(int slot, const QString &code, bool checked);
    void setDeHaveChoose(const QString &allSons, const QList<QCheckBox *> &list, bool state = false);
    void dependentsOf(int slot, bool selected);
    void report();
    int slotOf(int id) const;

    std::unique_ptr<Ui::PermissionHouseBookWidget> ui;
    QVector<QVariantMap> items;
    QVector<QCheckBox *> boxes;
    QVector<CustomComboBox *> combos;
    QVector<QLineEdit *> counts;
    QList<QCheckBox *> saleStateBoxes;
    QList<QCheckBox *> rentStateBoxes;
    QList<QCheckBox *> roleBoxes;
};
