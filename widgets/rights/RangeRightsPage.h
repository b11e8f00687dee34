#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

class CustomComboBox;
class QCheckBox;

// A module's rights page of plain rows: each item a check box and, where it
// has one, a range box whose entry position (or, for boxes listed by reach,
// the entry's text) is the item's "range". The page
// keeps the item map each fill gave it, writes a user's change into that map
// (one key) and reports every held map in the page's fixed order. Filling
// reports nothing, an id the page lacks is passed over, an item the list
// lacks shows unticked and unheld, and every key the page does not edit goes
// back as it came.
class RangeRightsPage : public QWidget
{
    Q_OBJECT

public:
    struct Row
    {
        int id;
        QString name; // checkBox_<name>, comboBox_<name> of the form
        bool box;     // false: the item's "selected" is neither shown nor written
        bool range;   // the item has a range box
        // The range is the code of the chosen entry's text (rangeCodeOfText),
        // not its position.
        bool byText = false;
    };

    void setPermissionList(const QVariantList &list);
    QList<QVariantMap> permissionList() const { return items.toList(); }
    // The ids of the items permissionList() reports, in its order.
    QList<int> itemNumbers() const;

    QCheckBox *itemBox(int id) const;
    CustomComboBox *rangeBox(int id) const;

signals:
    void valueChange(QList<QVariantMap> list);

public slots:
    void dealValueChange();

protected:
    // rows: in the reported order. The page lays them out in its designer
    // form, builds it, then calls takeForm().
    RangeRightsPage(const QList<Row> &rows, QWidget *parent);
    // Finds each row's checkBox_<name> and comboBox_<name> on the page and
    // connects them.
    void takeForm();

private:
    int slotOf(int id) const;

    QList<Row> rows;
    QVector<QVariantMap> items;
    QVector<QCheckBox *> boxes;
    QVector<CustomComboBox *> combos;
};
