#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <QWidget>

#include <memory>

class CustomComboBox;
class QCheckBox;
class QComboBox;
class QGridLayout;

namespace Ui {
class PermissionCustomerBookWidget;
}

// The customer book page of a job's rights (module 3): thirteen items, each
// a check box. Seeing each kind of private customer (buyers, tenants,
// new-house buyers) has a range and leads to its detail page, which leads to
// its phone number: a row shows only while the box before it is ticked, and
// unticking takes the rights after it away. Managing public and private
// customers has a range and a group of operations, seeing public numbers a
// group of customer kinds ("sons": the ticked boxes' texts). The page keeps
// one item map per item, writes the user's changes into it and reports all
// thirteen maps; filling reports nothing, and an item the list lacks shows
// as on a new page, with nothing held.
class PermissionCustomerBookWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PermissionCustomerBookWidget(QWidget *parent = nullptr);
    ~PermissionCustomerBookWidget() override;

    // The item ids in the fixed order of the reported list.
    static const QList<int> &itemNumbers();

    void setPermissionList(const QVariantList &items);
    QList<QVariantMap> valueList() const { return items.toList(); }

    QCheckBox *itemBox(int id) const;
    QComboBox *rangeBox(int id) const;
    // The group boxes of item 42, 77 or 113; empty for the others.
    QList<QCheckBox *> groupBoxes(int id) const;

signals:
    void valueChange(QList<QVariantMap> list);

public slots:
    void dealValueChange();
    void changeFollow(QWidget *&widget, QList<QCheckBox *> &boxList, QVariantMap &data_map, bool choose);
    void addBoxs(QList<QCheckBox *> &boxList, QGridLayout *&layout, int type, QStringList allList);
    void sonBoxsChoose(QVariantMap &data_map, QString txt, bool checked);
    void setDeHaveChoose(QString allSons, QList<QCheckBox *> list);

private:
    // A kind's chain: see (with its row), detail, phone, by slot.
    struct Chain
    {
        int see;
        int detail;
        int phone;
        QWidget *row;
    };
    void seeChooseChange(const Chain &chain, bool choose);
    void contentChooseChange(const Chain &chain, bool choose);
    const Chain *chainOfSee(int slot) const;
    const Chain *chainOfDetail(int slot) const;
    void emitValues();

    std::unique_ptr<Ui::PermissionCustomerBookWidget> ui;
    QVector<QVariantMap> items;
    QVector<QCheckBox *> boxes;
    QVector<CustomComboBox *> ranges;
    QList<QCheckBox *> privateManagerBoxes;
    QList<QCheckBox *> publicManagerBoxes;
    QList<QCheckBox *> kindBoxes;
    QWidget *widget_publicCustomer_manager_choose = nullptr;
    QWidget *widget__privateCustomer_manager_choose = nullptr;
    QWidget *widget_seePublicCustomerPhone_range = nullptr;
    QGridLayout *gridLayout_publicManager = nullptr;
    QGridLayout *gridLayout_privateManager = nullptr;
    QGridLayout *gridLayout_range_seePublicCustomerphone = nullptr;
    QList<Chain> chains;
};
